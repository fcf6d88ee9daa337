#pragma once

#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "windows/store/passes/CarouselParser.h"

class Image;
class InfoButton;
class RectTransform;
class Text;

// One entry of a carousel or of a list; a template names the parts that it has.
class StoreCarouselElement : public Component {
    REFLECTED(StoreCarouselElement);

    void SetRewardData(const CarouselRewardEntry& entry);

private:
    Ref<Image> _rewardIcon;
    Ref<Text> _rewardName;
    Ref<Text> _rewardDescription;
    Ref<InfoButton> _infoButton;
};

class LurvanStoreCarouselElement : public StoreCarouselElement {
    REFLECTED(LurvanStoreCarouselElement);

    void SetRewardAmount(std::string_view text);

private:
    Ref<Text> _rewardAmount;
};

// The same entries, standing still.
class StoreRewardsList : public Component {
    REFLECTED(StoreRewardsList);

    // As many as its template has rows for.
    void SetContent(const CarouselRewards& content);

private:
    std::vector<Ref<StoreCarouselElement>> _elements;
};

// Rewards that pass through its rectangle by themselves, largest in the middle. The first few are repeated at the end,
// so that the row can start over unseen. The kit's <carousel> is one.
class StoreCarousel : public Component {
    REFLECTED(StoreCarousel);

    virtual void SetContent(const CarouselRewards& content);
    void StartCarousel() { _running = true; }
    void StopCarousel() { _running = false; }
    // It only moves its entries along: they hold while its window is closed, and move on from there as it opens.
    bool OnlyShows() const override { return true; }

    // How opaque an element is at `distance` elements from the middle, `halfWidth` elements wide on either side, while
    // the carousel shows that many at once.
    static float EdgeAlpha(float distance, float halfWidth, int visibleAtOnce);

protected:
    virtual void Arrange();
    // How far the middle element is off the middle, from 0 to 1 at half an element's width.
    float CentreOffset() const;

    std::vector<Ref<StoreCarouselElement>> _elements;
    std::vector<CarouselRewardEntry> _carouselRewards;

private:
    void Update() override;
    float MiddlePosition() const { return _position + (_elementsVisibleAtOnce - 1) / 2.f; }

    int _elementsVisibleAtOnce = 3;
    // In elements a second.
    float _speed = 0.3f;
    Curve _zoomCurve = Curve::Linear(0, 1, 1, 0);
    float _minElementScale = 0.9f;
    float _maxElementScale = 1.1f;
    Ref<Text> _description;
    Curve _descriptionFadeCurve = Curve::Constant(1);

    // The number of elements that have left on the left.
    float _position = 0;
    bool _running = false;
};

// Shows each reward's amount, and lights the one in the middle.
class LurvanStoreCarousel : public StoreCarousel {
    REFLECTED(LurvanStoreCarousel);

    void SetContent(const CarouselRewards& content) override;

private:
    void Arrange() override;

    Ref<Image> _glowImage;
    Curve _glowFadeCurve = Curve::Linear(0, 1, 1, 0);
    Vector2 _glowMinMaxScale{1, 1};
    Vector2 _glowMinMaxAlpha{0, 1};
};
