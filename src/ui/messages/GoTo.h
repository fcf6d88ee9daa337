#pragma once

enum class ProductionTypeCategoryEnum;

// Takes the player from a mission or a button to where its goal can be reached.
class IGoTo {
public:
    virtual ~IGoTo() = default;
    virtual void Execute() = 0;
};

// Closes everything but the HUD.
class GoToMainScreen : public IGoTo {
public:
    void Execute() override;
};

class GoToEventWindow : public IGoTo {
public:
    void Execute() override;
};

// The season pass's free gifts: the open window turns to them, or the window opens there.
class GoToFreeGifts : public IGoTo {
public:
    void Execute() override;
};

class GoToAssemblySite : public IGoTo {
public:
    explicit GoToAssemblySite(ProductionTypeCategoryEnum category) : _productCategoryEnum(category) {}
    void Execute() override;

private:
    ProductionTypeCategoryEnum _productCategoryEnum;
};
