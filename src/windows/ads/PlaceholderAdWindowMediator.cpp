#include "windows/ads/PlaceholderAdWindowMediator.h"

#include "ads/HouseAdsSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/rx/Observable.h"
#include "engine/net/ServiceAddress.h"
#include "platform/ads/Mediation.h"
#include "ui/localization/Localize.h"
#include "windows/dialogs/PageOpener.h"

void PlaceholderAdWindowMediator::AddListeners() {
    _disposables += _typedView->PlayClicked.Subscribe([this] {
        if (!_data || !_data->Playback) return;
        _data->Playback->Click();
        // As an ad's button does on a phone: the advertised game's page, which the service keeps. Without the
        // service there is no page, and the player is told where to look for the game.
        const HouseAdsSettings::Game& game =
            HouseAdsSettings::Current().Find(_data->Playback->Info().CreativeIdentifier);
        const ServiceAddress& service = Engine::Get<ServiceAddress>();
        OpenPageForThePlayer(service.Offline() ? std::string() : service.baseUrl + "/store/" + game.id, game.title);
    });
    _disposables += _typedView->CloseClicked.Subscribe([this] {
        if (_data && _data->Playback) _data->Playback->Close();
    });
}

void PlaceholderAdWindowMediator::SetMediatorData() {
    const std::shared_ptr<MediationPlayback> playback = _data->Playback;
    if (!playback) return;
    const HouseAdsSettings::Game& game = HouseAdsSettings::Current().Find(playback->Info().CreativeIdentifier);
    _typedView->SetGame(game.title, Localize::Text(game.taglineKey), game.icon, game.tone);
    const bool rewarded = playback->Format() == MediationFormat::Rewarded;
    _typedView->SetSecondsLeft(playback->SecondsLeft(), rewarded);
    _disposables += Observables::EveryUpdate().Subscribe(
        [this, playback, rewarded] { _typedView->SetSecondsLeft(playback->SecondsLeft(), rewarded); });
}
