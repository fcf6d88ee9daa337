/*
 * Turns the configured consent views into an ordered list, shows them one after another when
 * consent is asked for, and announces the answers. Initialization reads the configuration, builds
 * the list and starts the automatic question without waiting for it. An ask refuses unsupported
 * types up front, awaits the matching views in priority order and hands their combined answers to
 * ApplyConsents, which stores those that carry a service identifier and raises the events. Legal
 * consents are read back from that store, while the advertising identifier's status comes from its
 * own service.
 */
#include "sdk/privacy/ConsentService.h"

#include <algorithm>
#include <climits>

#include "engine/core/reflection/Describe.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/system/ReflectionUtility.h"
#include "sdk/privacy/AdvertisingIdService.h"

namespace Helvanta::Privacy {

DESCRIBE(ConsentTypeViewConfiguration) {
    using Entry = ConsentTypeViewConfiguration;
    type.Field("consentType", &Entry::consentType)
        .Field("consentViewTypeName", &Entry::consentViewTypeName)
        .Field("askForConsentAutomatically", &Entry::askForConsentAutomatically);
}
DESCRIBE(ConsentConfigNode) {
    type.Base<ConfigNode>()
        .Field("consentTypeViewConfigurations", &ConsentConfigNode::consentTypeViewConfigurations)
        .Shorthand<std::vector<ConsentTypeViewConfiguration>>(
            "consentViewDefinitions", [](ConsentConfigNode& node, std::vector<ConsentTypeViewConfiguration> entries) {
                // A list given as consentViewDefinitions ends up in the same field as
                // consentTypeViewConfigurations, so the service reads one place whichever name is
                // used.
                node.consentTypeViewConfigurations = std::move(entries);
            });
}
DESCRIBE(ConsentService) {}
DESCRIBE(AdvertisingIdentifierConsentView) {}

namespace {

constexpr const char* Name = "ConsentService";

// None and combinations such as Legal | AdvertisingIdentifier give false, which is how GetConsents
// turns bitmasks away.
bool IsSingle(ConsentType type) { return type == ConsentType::Legal || type == ConsentType::AdvertisingIdentifier; }

// The index of the first ConsentPriority entry found in the types, lower being asked earlier:
// Legal gives 0, AdvertisingIdentifier 1, both together 0, and a value with neither INT_MAX, which
// sorts last.
int PriorityOf(ConsentType types) {
    for (int index = 0; index < static_cast<int>(std::size(ConsentService::ConsentPriority)); ++index)
        if (Meets(types, ConsentService::ConsentPriority[index])) return index;
    return INT_MAX;
}

// Joins the matching names in priority order, and falls back to the name of None so that a log
// line is not left with a gap.
std::string TypesText(ConsentType types) {
    std::string text;
    for (const ConsentType single : ConsentService::ConsentPriority)
        if (Meets(types, single)) text += (text.empty() ? "" : ", ") + Enum::Name(single);
    return text.empty() ? Enum::Name(ConsentType::None) : text;
}

}  // namespace

// Makes a new view on each call, so no state carries over between asks. The cast gives null for a
// class that does not implement IConsentView.
std::shared_ptr<IConsentView> ConsentService::ConsentViewInfo::CreateInstance() const {
    return std::dynamic_pointer_cast<IConsentView>(consentViewType->CreateAs<Object>());
}

void ConsentService::OnInitialize() {
    // Without the node no view is built and no type becomes supported, so a later ask for Legal
    // fails as unsupported.
    if (!Core::Config().GetPropertyTree(ConsentConfigNode::Key)) {
        Log::ErrorFormat("'{0}' is not set up. This is required for {1} to work.", "ConsentConfigNode", Name);
        return;
    }
    _configNode = Core::Config().GetConfigNode<ConsentConfigNode>();
    // Must come before the automatic ask, which checks its types against the
    // _supportedConsentTypes filled here.
    BuildViews();
    AskForConsentAutomatically().Forget();
}

// Empties what BuildViews adds to, so that another initialization does not build on old entries.
// The answers in _consents are kept.
void ConsentService::OnDeinitialize() {
    _consentViewInfos.clear();
    _supportedConsentTypes = ConsentType::None;
    _didAskForConsent.clear();
}

void ConsentService::BuildViews() {
    for (const ConsentTypeViewConfiguration& entry :
         _configNode->consentTypeViewConfigurations.value_or(std::vector<ConsentTypeViewConfiguration>{})) {
        // An entry without a class name adds neither a view nor a supported type; for the
        // advertising identifier, GetConsents reports it as Unavailable.
        if (entry.consentViewTypeName.empty()) continue;
        const ClassType* type = Utility::ReflectionUtility::GetTypeIncludingFormerNames(entry.consentViewTypeName);
        if (!type || !type->CanCreate()) {
            Log::ErrorFormat("{0} consent view type '{1}' not found. Check '{2}'.", Name, entry.consentViewTypeName,
                             "ConsentConfigNode");
            continue;
        }
        // Entries naming the same class share one view: one for Legal and one for
        // AdvertisingIdentifier give a single info with both types, so the player sees that view
        // once per ask.
        const auto known = std::ranges::find(_consentViewInfos, type, &ConsentViewInfo::consentViewType);
        ConsentViewInfo& info = known != _consentViewInfos.end() ? *known : _consentViewInfos.emplace_back(type);
        info.consentType = info.consentType | entry.consentType;
        _supportedConsentTypes = _supportedConsentTypes | entry.consentType;
    }
    // Sorted only after the loop, since merging can still raise a view's priority. Being stable,
    // the sort leaves views of equal priority in configured order.
    std::ranges::stable_sort(_consentViewInfos, {},
                             [](const ConsentViewInfo& info) { return PriorityOf(info.consentType); });
}

Task<> ConsentService::AskForConsentAutomatically() {
    Log::InfoFormat("{0} {1}", Name, "AskForConsentAutomatically");
    // The flagged entries become one request, so their views follow each other instead of opening
    // at the same time.
    ConsentType types = ConsentType::None;
    for (const ConsentTypeViewConfiguration& entry :
         _configNode->consentTypeViewConfigurations.value_or(std::vector<ConsentTypeViewConfiguration>{}))
        if (entry.askForConsentAutomatically && !entry.consentViewTypeName.empty()) types = types | entry.consentType;
    if (types != ConsentType::None) co_await AskForConsentAsync(types);
}

std::vector<Consent> ConsentService::GetConsents(ConsentType consentType) const {
    if (!IsSingle(consentType)) {
        Log::WarningFormat("{0} {1} invalid '{2}'. {1} method does not support '{2}' parameter in form of bitmask.",
                           Name, "GetConsents", "consentType");
        return {};
    }
    if (consentType == ConsentType::Legal) {
        std::vector<Consent> legal;
        for (const auto& [identifier, consent] : _consents)
            if (consent.Type == ConsentType::Legal) legal.push_back(consent);
        return legal;
    }
    // Stays Unknown when the configuration does not rule the identifier out and no service for it
    // exists.
    ConsentStatus status = ConsentStatus::Unknown;
    // The node is null until initialization has found the configuration, and the list itself is
    // optional; either way the check below is skipped.
    const auto entries = _configNode ? _configNode->consentTypeViewConfigurations : std::nullopt;
    const bool unavailable =
        entries && std::ranges::any_of(*entries, [](const ConsentTypeViewConfiguration& entry) {
            return entry.consentType == ConsentType::AdvertisingIdentifier && entry.consentViewTypeName.empty();
        });
    if (unavailable) {
        status = ConsentStatus::Unavailable;
    } else if (const Ref<AdvertisingId::IAdvertisingIdService> id =
                   Core::GetService<AdvertisingId::IAdvertisingIdService>()) {
        status = id->GetCachedConsentStatus();
    }
    return {{.Type = ConsentType::AdvertisingIdentifier, .Status = status}};
}

ConsentStatus ConsentService::GetConsentStatus(const std::string& serviceId) const {
    const auto found = _consents.find(serviceId);
    return found == _consents.end() ? ConsentStatus::Unknown : found->second.Status;
}

// True only when each type in the mask has been asked for: with Legal asked and
// AdvertisingIdentifier not, Legal gives true and both together false. None gives false, as the
// loop would otherwise find nothing missing.
bool ConsentService::DidAskForConsent(ConsentType consentType) const {
    if (consentType == ConsentType::None) return false;
    for (const ConsentType single : ConsentPriority) {
        if (!Meets(consentType, single)) continue;
        const auto asked = _didAskForConsent.find(single);
        if (asked == _didAskForConsent.end() || !asked->second) return false;
    }
    return true;
}

// Refuses the whole request if even one type lacks a view: asking for both types with only Legal
// supported shows nothing and fails. Otherwise the views run in turn, and an error in one does not
// keep the next from being shown.
Task<ConsentViewResult> ConsentService::AskForConsentAsync(ConsentType consentType) {
    if (const ConsentType unsupported = Without(consentType, _supportedConsentTypes);
        unsupported != ConsentType::None) {
        Log::ErrorFormat(
            "{0} {1} unable to ask for consent of type '{2}'. Supported consent types are '{3}'. Configure consent "
            "views for missing types in '{4}'.",
            Name, "AskForConsentAsync", TypesText(unsupported), TypesText(_supportedConsentTypes), "ConsentConfigNode");
        AskForConsentFailed("Unable to ask for consent. Unsupported consent type.");
        co_return ConsentViewResult::Failure("Unable to ask for consent. Unsupported consent type.");
    }
    std::vector<Consent> gathered;
    std::map<ConsentType, std::string> errors;
    // A later view may need what an earlier one was told, and the list may change meanwhile.
    const std::vector<ConsentViewInfo> infos = _consentViewInfos;
    for (const ConsentViewInfo& info : infos) {
        if (!Meets(info.consentType, consentType)) continue;
        const std::string className(info.consentViewType->FullName());
        Log::InfoFormat("{0} {1} for type {2} using view {3}.", Name, "AskForConsentAsync", TypesText(info.consentType),
                        className);
        const std::shared_ptr<IConsentView> view = info.CreateInstance();
        const ConsentType supported = view ? view->SupportedConsentTypes() : ConsentType::None;
        // The view has to support every type configured for it, not just those asked for now. A
        // mismatch is a configuration error and ends the ask.
        if (!Contains(supported, info.consentType)) {
            Log::ErrorFormat(
                "{0} {1} '{2}' does not support consent types '{3}'. Asking for consent type '{4}' failed. Fix "
                "configuration in '{5}'.",
                Name, "AskForConsentAsync", className, TypesText(Without(consentType, supported)),
                TypesText(consentType), "ConsentConfigNode");
            AskForConsentFailed("Configuration error. Invalid consent type for view.");
            co_return ConsentViewResult::Failure("Configuration error. Invalid consent type for view.");
        }
        // Marked before the view opens, so DidAskForConsent is already true while the dialog is up
        // and stays true if showing it fails. All types the view supports are marked, even those
        // not requested.
        for (const ConsentType single : ConsentPriority)
            if (Meets(supported, single)) _didAskForConsent[single] = true;
        const ConsentViewResult result = co_await view->Show();
        Log::Info([&] {
            std::string text = fmt::format("{} {} for type {} using view {}. Result is ", Name, "AskForConsentAsync",
                                           TypesText(info.consentType), className);
            if (result.Error) return text + "an error: '" + *result.Error + "'.";
            for (const Consent& consent : result.Consents.value_or(std::vector<Consent>{}))
                text += fmt::format("\n{} : {} : {}", Enum::Name(consent.Type), consent.ServiceIdentifier.value_or(""),
                                    Enum::Name(consent.Status));
            return text;
        });
        if (result.Error) {
            AskForConsentFailed(*result.Error);
            // Keyed by the view's configured types, which may be a combination, and returned to
            // the caller as ConsentErrors.
            errors[info.consentType] = *result.Error;
        } else if (result.Consents) {
            gathered.insert(gathered.end(), result.Consents->begin(), result.Consents->end());
        }
    }
    // Applied once for all views, so listeners get one ConsentChanged per type rather than one per
    // view. With a failed view the result carries both an error and the other views' consents.
    ApplyConsents(gathered);
    ConsentViewResult result{.Consents = gathered};
    if (!errors.empty()) {
        result.Error = "Error while showing consents in at least one consent view.";
        result.ConsentErrors = std::move(errors);
    }
    co_return result;
}

Task<ConsentViewResult> ConsentService::OpenConsentManagementAsync() {
    // Looks for an info whose types equal Legal exactly; the list holds one info per class, with
    // its merged types.
    const auto legal = std::ranges::find(_consentViewInfos, ConsentType::Legal, &ConsentViewInfo::consentType);
    if (legal == _consentViewInfos.end())
        co_return ConsentViewResult::Failure(
            "Unable to open consent management: legal consent view is not configured.");
    const std::shared_ptr<IConsentView> view = legal->CreateInstance();
    const ConsentViewResult result = co_await view->ShowLegalConsentManagement();
    // On an error the stored consents stay as they were and no event is raised.
    if (!result.Error && result.Consents) ApplyConsents(*result.Consents);
    co_return result;
}

// Raises ConsentStatusChanged for each consent and then ConsentChanged once per type: two legal
// services and the advertising identifier make three of the first and two of the second.
void ConsentService::ApplyConsents(const std::vector<Consent>& consents) {
    std::vector<ConsentType> types;
    for (const Consent& consent : consents) {
        if (std::ranges::find(types, consent.Type) == types.end()) types.push_back(consent.Type);
        // Stored before its event, so a listener asking GetConsentStatus gets the new value. A
        // repeated identifier overwrites the earlier answer; a consent without one is announced
        // with an empty identifier but not stored.
        if (consent.ServiceIdentifier) _consents[*consent.ServiceIdentifier] = consent;
        ConsentStatusChanged(consent.Type, consent.ServiceIdentifier.value_or(""), consent.Status);
    }
    // Comes after the loop so that a listener calling GetConsents for Legal finds the complete
    // set.
    for (const ConsentType type : types) ConsentChanged(type);
}

// Shows no dialog itself: it awaits the identifier service and passes its status on. The consent
// has no ServiceIdentifier, so ApplyConsents announces it without storing it.
Task<ConsentViewResult> AdvertisingIdentifierConsentView::Show() {
    const Ref<AdvertisingId::IAdvertisingIdService> service = Core::GetService<AdvertisingId::IAdvertisingIdService>();
    if (!service) co_return ConsentViewResult::Failure("No advertising identifier service");
    const AdvertisingId::AdvertisingIdInfo info = co_await service->GetAdvertisingIdInfoAsync();
    co_return ConsentViewResult{
        .Consents = std::vector<Consent>{{.Type = ConsentType::AdvertisingIdentifier, .Status = info.ConsentStatus}}};
}

// No coroutine, so the exception leaves at the call itself and not through the returned task.
Task<ConsentViewResult> AdvertisingIdentifierConsentView::ShowLegalConsentManagement() {
    throw std::logic_error("The advertising identifier has no consent management");
}

}  // namespace Helvanta::Privacy
