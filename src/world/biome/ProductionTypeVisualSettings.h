#pragma once

#include "economy/line/ProductionTypeEnum.h"
#include "engine/core/Math.h"
#include "engine/core/async/Task.h"
#include "engine/render/Sprite.h"
#include "engine/render/mesh/MeshHandle.h"
#include "framework/settings/ASetting.h"

// How one kind of line is shown. Its sprites load by themselves, when they are first drawn.
class AProductionTypeVisuals : public Object {
    REFLECTED(AProductionTypeVisuals);

    std::string LocalizationKey() const { return "production_type_" + name; }
    // Loads its pictures now, ahead of their first showing.
    virtual Task<> LoadIcon() const;
    std::string ToString() const override { return LocalizationKey() + ";" + icon.Name() + ";"; }

    // Its production type's, unless the content gives another.
    std::string name;
    Sprite icon;
    float extraWidth = 0;
};

class LurvanProductionTypeVisuals : public AProductionTypeVisuals {
    REFLECTED(LurvanProductionTypeVisuals);

    // The stage stands to the right of the aisle.
    bool rightVariant = false;
    // The colour of its lights.
    Color accent;
    // The sign over it.
    MeshHandle emblem;
    // The face of the stage in objectives, and of a new stage at a rank-up without artwork of its own.
    Sprite Avatar;
    // Artwork for the rank-up that brings it.
    Sprite Background;
    Sprite AvatarBig;

    // The avatar first, then the icon.
    Task<> LoadIcon() const override;
};

class IProductionTypeIconContainer {
public:
    virtual ~IProductionTypeIconContainer() = default;
    virtual Sprite GetProductionTypeIcon(ProductionTypeEnum productionType) const = 0;
};

// The look and the name of every kind of line. A type without an entry gets the default.
class ProductionTypeVisualSettings : public ASetting, public IProductionTypeIconContainer {
    REFLECTED(ProductionTypeVisualSettings);

    // Null for an entry without visuals; throws std::bad_cast when they are no T.
    template <class T = AProductionTypeVisuals, class Key>
    const T* GetVisuals(const Key& typeOrItsName) const {
        const AProductionTypeVisuals* visuals = Find(typeOrItsName);
        return visuals ? &dynamic_cast<const T&>(*visuals) : nullptr;
    }

    Sprite GetProductionTypeIcon(ProductionTypeEnum productionType) const override;
    std::string GetLocalizationKey(ProductionTypeEnum productionType) const;
    // Of that many entries from the first.
    float GetTotalExtraWidth(int productionLines) const;
    // Loads the pictures of every entry whose type the query takes, all at once.
    Task<> PreloadSprites(const std::function<bool(ProductionTypeEnum)>& query) const;

private:
    struct ProductionTypeVisualsEntry {
        REFLECTED_RECORD(ProductionTypeVisualsEntry);

        ProductionTypeEnum productionTypeId{};
        std::shared_ptr<AProductionTypeVisuals> productionTypeVisuals;
    };

    void NameEntries();
    const AProductionTypeVisuals* Find(ProductionTypeEnum type) const;
    const AProductionTypeVisuals* Find(std::string_view typeName) const;

    std::vector<ProductionTypeVisualsEntry> _entries;
    std::shared_ptr<AProductionTypeVisuals> _defaultEntry;
};
