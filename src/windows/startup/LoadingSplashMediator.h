/*
 * Declares the splash's data and mediator. The data carries two live streams rather than values,
 * so the window follows loading without being opened again for each change.
 */
#pragma once

#include "engine/core/rx/Observable.h"
#include "ui/binding/Mediator.h"
#include "windows/startup/LoadingSplash.h"

struct LoadingSplashData : MediatorData {
    LoadingSplashData(Observable<float> progress, Observable<std::string> stateText)
        : Progress(std::move(progress)), StateText(std::move(stateText)) {}

    Observable<float> Progress;
    Observable<std::string> StateText;
};

class LoadingSplashMediator : public Mediator<LoadingSplashData, LoadingSplash> {
    void SetMediatorData() override;
    void RemoveListeners() override { _typedView->SetReportButtonVisible(false); }
};
