#pragma once

#include "engine/scene/Component.h"

// Keeps its object active exactly while the variant that it stands for is in force.
template <class T>
class AVariant : public Component {
public:
    virtual T CurrentVariant() const = 0;

    T viewVariant{};

protected:
    // Subscribes Refresh to the switches, which must reach it while its object is inactive too.
    virtual void AwakeVariant() = 0;
    void Refresh() { Node().SetActive(CurrentVariant() == viewVariant); }

    void Awake() override {
        AwakeVariant();
        Refresh();
    }
    void OnEnable() override { Refresh(); }
};
