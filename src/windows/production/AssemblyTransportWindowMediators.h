#pragma once

#include "windows/production/ElementWindowMediator.h"

class AssemblyCrane;
class AssemblyTrain;
class IAssemblyTransportWindow;

struct AssemblyTransportWindowData : MediatorData {
    ManagerViewDataPtr CapacityManager;
    ManagerViewDataPtr LoadingSpeedManager;
};

struct AssemblyTrainWindowData : AssemblyTransportWindowData {
    Ref<::AssemblyTrain> AssemblyTrain;
};

struct AssemblyCraneWindowData : AssemblyTransportWindowData {
    Ref<::AssemblyCrane> AssemblyCrane;
};

// Shows the four figures of the bar or the vault; each says how they are worked out. "Carried" is what the waiters or
// the guards have really been bringing, not what their trays and pace promise.
class AssemblyTransportWindowMediator : public ElementWindowMediator {
protected:
    static constexpr double RecordRefreshSeconds = 1;

    struct Figures {
        BigValue totalTransport, capacity, loadingSpeed;
        float movementSpeed = 0;
    };

    // For SetMediatorData.
    void Initialize(AssemblyElement& element, const AssemblyTransportWindowData& data);
    void ShowFigures();

    virtual Figures CurrentFigures() const = 0;
    virtual Figures FiguresAfter(int levels) const = 0;

private:
    void OnRegister() override;
    void SetUpgradeValues(int valid) override;

    Ref<IAssemblyTransportWindow> _window;
};

class AssemblyTrainWindowMediator : public AssemblyTransportWindowMediator {
    void SetMediatorData() override;
    Figures CurrentFigures() const override;
    Figures FiguresAfter(int levels) const override;
    double DeliveryShare() const;

    Ref<AssemblyTrain> _train;
};

class AssemblyCraneWindowMediator : public AssemblyTransportWindowMediator {
    void SetMediatorData() override;
    Figures CurrentFigures() const override;
    Figures FiguresAfter(int levels) const override;
    double DeliveryShare() const;

    Ref<AssemblyCrane> _crane;
};
