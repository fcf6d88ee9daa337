#include <charconv>
#include <chrono>

#include "engine/core/codec/Hash.h"
#include "server/api/ApiEndpoint.h"
#include "server/api/Sessions.h"
#include "server/datapoints/DataPoints.h"
#include "server/http/RequestJson.h"
#include "server/playfab/Accounts.h"
#include "server/playfab/ServerAuthCodes.h"

namespace {

using nlohmann::json;

Api::Answer Refused(int error) { return Api::Answer::Failure(error); }

const std::string& Required(const Form& form, std::string_view name) {
    const std::string* value = form.Last(name);
    if (!value) throw DataPoints::Refusal{Api::MissingRequestParameters};
    return *value;
}

std::string Optional(const Form& form, std::string_view name) {
    const std::string* value = form.Last(name);
    return value ? *value : std::string();
}

json ParseJson(const std::string& text, json::value_t type) {
    json parsed = RequestJson::Parse(text);
    if (parsed.type() != type) throw DataPoints::Refusal{Api::InvalidRequestParameters};
    return parsed;
}

// A whole number as the wire spells it: decimal digits with an optional sign, within 64 bits; nothing for any other
// text, and nothing for a number past the bounds, which is never taken as a smaller one.
std::optional<std::int64_t> WireInteger(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A game names its own few data points or aliases in a call. Each one listed costs the call a look-up or a write in
// its transaction, which holds every other writer back while it runs: a list of thousands held them for seconds.
constexpr std::size_t MostListed = 100;

json ParseList(const std::string& text) {
    json list = ParseJson(text, json::value_t::array);
    if (list.size() > MostListed) throw DataPoints::Refusal{Api::InvalidRequestParameters};
    return list;
}

std::string Member(const json& record, const char* name, bool required = true) {
    const auto found = record.find(name);
    if (found == record.end() || found->is_null()) {
        if (required) throw DataPoints::Refusal{Api::InvalidRequestParameters};
        return {};
    }
    if (!found->is_string()) throw DataPoints::Refusal{Api::InvalidRequestParameters};
    return found->get<std::string>();
}

DataPoints::Alias AliasOf(const json& record) {
    DataPoints::Alias alias{Member(record, "DataPointXType"), Member(record, "DataPointXId")};
    if (alias.type.empty() || alias.id.empty()) throw DataPoints::Refusal{DataPoints::WrongManageAliasRequest};
    return alias;
}

json AliasJson(const DataPoints::Alias& alias) { return {{"DataPointXType", alias.type}, {"DataPointXId", alias.id}}; }

// The ids of a list of data points; each of the right shape.
std::vector<std::string> Ids(const std::string& text) {
    std::vector<std::string> ids;
    for (const json& id : ParseList(text)) {
        if (!id.is_string() || !DataPoints::IsValidId(id.get<std::string>()))
            throw DataPoints::Refusal{DataPoints::WrongIdStructure};
        ids.push_back(id.get<std::string>());
    }
    return ids;
}

json DocumentJson(const DataPoints::Document& document, bool withContents) {
    json aliases = json::array();
    for (const DataPoints::Alias& alias : document.aliases) aliases.push_back(AliasJson(alias));
    json data{{"DataPoint", document.id},
              {"DataPointLastSave", std::to_string(document.lastSave)},
              {"TokenVerificationEnabled", document.everyAlias.empty() ? "false" : "true"},
              {"Aliases", std::move(aliases)}};
    if (withContents) data["Contents"] = document.contents;
    return data;
}

DataPoints::Maker MakerOf(const Api::Call& call) {
    return {.session = call.session, .most = call.limits ? call.limits->storage.documents : 0};
}

// Tokens for every listed data point that this identity may write, or none at all. `player` is the player that the
// caller proved to be, empty for a device.
Api::Answer GrantTokens(Api::Call& call, const std::vector<std::string>& ids, const std::string& player,
                        const std::function<bool(const DataPoints::Document&)>& mayWrite) {
    json tokens = json::object();
    for (const std::string& id : ids) {
        const DataPoints::Document document = DataPoints::Read(call.transaction, id, std::nullopt, MakerOf(call));
        if (!mayWrite(document)) return Refused(DataPoints::AuthorizationFailed);
        tokens[id] = DataPoints::GrantToken(call.transaction, id, call.session, player);
    }
    return Api::Answer{.data = {{"AccessTokens", std::move(tokens)}}};
}

// A session that takes an old one's place has seen what the old one saw, and reads what it was let read.
const Sessions::Successor successor([](Storage::Transaction& transaction, std::int64_t from, std::int64_t to) {
    transaction.Execute("UPDATE datapoint_sessions SET session = ? WHERE session = ?", {to, from});
    transaction.Execute("UPDATE datapoint_readers SET session = ? WHERE session = ?", {to, from});
    transaction.Execute("UPDATE datapoints SET made_by = ? WHERE made_by = ?", {to, from});
});

// The cloud documents' calls. Each writes in one transaction, and a refused one leaves nothing behind.
class DataPointsModule final : public ServiceModule {
public:
    explicit DataPointsModule(ServiceContext& context) : _context(context) {}

    void CreateTables(Storage::Transaction& transaction) override { DataPoints::CreateTables(transaction); }
    void Salvaged(Storage::Transaction& transaction, const Storage::Salvage& salvage) override {
        DataPoints::Salvaged(transaction, salvage);
    }

    void AddRoutes(Routes& routes) override {
        Add(routes, "GetDatapoint", true, [](Api::Call& call) { return Get(call); });
        Add(routes, "UpdateDatapoint", true, [](Api::Call& call) { return Update(call); });
        Add(routes, "GetDatapointsInfo", false, [](Api::Call& call) { return Info(call); });
        Add(routes, "ManageDatapointsAliases", true, [](Api::Call& call) { return ManageAliases(call); });
        Add(routes, "AuthorizeDatapointAccessWithDeviceId", true, [](Api::Call& call) {
            Required(call.form, "DeviceId");
            // A device proves no identity, so it may only write what no identity ever held.
            return GrantTokens(call, Ids(Required(call.form, "DataPoints")), "",
                               [](const DataPoints::Document& document) { return document.everyAlias.empty(); });
        });
        Add(routes, "AuthorizeDatapointAccessWithGooglePlay", true,
            [this](Api::Call& call) { return AuthorizeWithGameServices(call, "Token"); });
        // The phone's Game Center proves the player with a signature of its identity; the stand-in of the phone
        // signs with a code that this service minted for the player, so the check is the same as Google Play's.
        Add(routes, "AuthorizeDatapointAccessWithGameCenter", true, [this](Api::Call& call) {
            for (const char* field : {"BundleId", "PublicKeyURL", "Salt", "Timestamp"}) Required(call.form, field);
            return AuthorizeWithGameServices(call, "Signature", &Required(call.form, "GameCenterId"));
        });
        Add(routes, "ManageDatapointAlias", true, [](Api::Call& call) { return ManageAlias(call); });
        Add(routes, "GetDatapointAccessCode", true, [](Api::Call& call) { return AccessCode(call); });
        Add(routes, "OverrideApplicationID", true, [](Api::Call& call) {
            // This service serves one game, whose id the call carries already: the data point is the caller's to
            // move only if it may write it.
            DataPoints::CheckWriter(call.transaction, KnownId(call), "");
            return Api::Answer{};
        });
    }

private:
    void Add(Routes& routes, const std::string& name, bool writes, std::function<Api::Answer(Api::Call&)> work) {
        Api::AddEndpoint(routes, _context, name, {.checksAppId = true, .writes = writes},
                         [work = std::move(work)](Api::Call& call) {
                             try {
                                 return work(call);
                             } catch (const DataPoints::Refusal& refusal) {
                                 return Refused(refusal.error);
                             }
                         });
    }

    static Api::Answer Get(Api::Call& call) {
        const std::string* type = call.form.Last("DataPointXType");
        if (type) {
            const DataPoints::Alias alias{*type, Required(call.form, "DataPointXId")};
            const std::optional<std::string> holder = DataPoints::HolderOf(call.transaction, alias);
            if (!holder) return Refused(DataPoints::AliasNotFound);
            // Anyone may ask whether an identity has a document; what it holds goes only to whoever has its token.
            if (Optional(call.form, "RetMode") != "none" &&
                !DataPoints::MayRead(call.transaction, *holder, call.session, Optional(call.form, "AccessToken")))
                return Refused(DataPoints::InvalidAccessToken);
            return ReadAnswer(call, *holder);
        }
        const std::string* id = call.form.Last("DataPoint");
        return ReadAnswer(call, id ? *id : DataPoints::Create(call.transaction, MakerOf(call)));
    }

    // The data point as this caller may see it. Without the right to its contents the answer tells only what a
    // device needs to ask for that right (its aliases), and the session has seen no save of it.
    static Api::Answer ReadAnswer(Api::Call& call, const std::string& id) {
        const bool withContents =
            Optional(call.form, "RetMode") != "none" &&
            DataPoints::MayRead(call.transaction, id, call.session, Optional(call.form, "AccessToken"));
        return Api::Answer{
            .data =
                DocumentJson(DataPoints::Read(call.transaction, id,
                                              withContents ? std::optional(call.session) : std::nullopt, MakerOf(call)),
                             withContents)};
    }

    static Api::Answer Update(Api::Call& call) {
        const std::string& id = Required(call.form, "DataPoint");
        const std::string& stamp = Required(call.form, "TimeStamp");
        const std::optional<std::int64_t> timeStamp = WireInteger(stamp);
        if (!timeStamp || *timeStamp < 0) return Refused(Api::InvalidRequestParameters);
        json contents = ParseJson(Required(call.form, "Contents"), json::value_t::object);
        contents.erase("_sig");
        const std::int64_t saved = DataPoints::Update(call.transaction, id, Optional(call.form, "AccessToken"),
                                                      call.session, contents, *timeStamp);
        json data{{"DataPoint", id}, {"DataPointLastSave", std::to_string(saved)}};
        if (Optional(call.form, "RetMode") == "signatures")
            data["Contents"] = {{"_sig", Hash::Sha256(id + ":" + std::to_string(saved) + ":" + contents.dump())}};
        return Api::Answer{.data = std::move(data)};
    }

    static Api::Answer Info(Api::Call& call) {
        json answers = json::array();
        for (const json& record : ParseList(Required(call.form, "DataPointsData"))) {
            if (!record.is_object()) return Refused(Api::InvalidRequestParameters);
            const DataPoints::Alias alias = AliasOf(record);
            json answer = AliasJson(alias);
            answer["DataPoint"] = DataPoints::HolderOf(call.transaction, alias).value_or("");
            answers.push_back(std::move(answer));
        }
        return Api::Answer{.data = {{"DataPointsInfo", std::move(answers)}}};
    }

    static Api::Answer ManageAliases(Api::Call& call) {
        const std::string& mode = Required(call.form, "UpdateMode");
        if (mode != "Add" && mode != "Remove" && mode != "Replace") return Refused(DataPoints::WrongManageAliasRequest);
        const bool clearSession = Optional(call.form, "ClearSession") == "true";
        std::vector<std::string> touched;
        for (const json& record : ParseList(Required(call.form, "DataPointsInfo"))) {
            if (!record.is_object()) return Refused(Api::InvalidRequestParameters);
            const DataPoints::Alias alias = AliasOf(record);
            const std::string id = Member(record, "DataPoint", mode != "Replace");
            const std::string token = Member(record, "AccessToken", false);
            // Unbinding an alias needs no right over the data point that held it: the identity moves on.
            if (!id.empty()) DataPoints::CheckWriter(call.transaction, id, token);
            if (mode == "Add") {
                DataPoints::AddAlias(call.transaction, id, alias, token);
            } else if (mode == "Remove") {
                DataPoints::RemoveAlias(call.transaction, id, alias);
            } else if (std::optional<std::string> before = DataPoints::MoveAlias(call.transaction, id, alias, token)) {
                touched.push_back(std::move(*before));
            }
            if (!id.empty()) touched.push_back(id);
        }
        // The caller's own session stays good for what it read; the other devices read again before they write.
        if (clearSession)
            for (const std::string& id : touched) DataPoints::ForgetOtherSessions(call.transaction, id, call.session);
        return Api::Answer{};
    }

    // A data point id of the right shape.
    static const std::string& KnownId(Api::Call& call) {
        const std::string& id = Required(call.form, "DataPoint");
        if (!DataPoints::IsValidId(id)) throw DataPoints::Refusal{DataPoints::WrongIdStructure};
        return id;
    }

    // One alias at a time. The call carries no token, so it proves no one: it binds no alias (814) and changes nothing
    // of a data point that has one.
    static Api::Answer ManageAlias(Api::Call& call) {
        const std::string& mode = Required(call.form, "UpdateMode");
        if (mode != "Add" && mode != "Remove" && mode != "Replace") return Refused(DataPoints::WrongManageAliasRequest);
        const std::string& id = KnownId(call);
        const std::string& type = Required(call.form, "DataPointXType");
        if (type.empty()) return Refused(DataPoints::WrongManageAliasRequest);
        DataPoints::CheckWriter(call.transaction, id, "");
        if (mode == "Remove") {
            for (const DataPoints::Alias& alias :
                 DataPoints::Read(call.transaction, id, std::nullopt, MakerOf(call)).aliases)
                if (alias.type == type) DataPoints::RemoveAlias(call.transaction, id, alias);
            return Api::Answer{};
        }
        const DataPoints::Alias alias{type, Required(call.form, "DataPointXId")};
        if (alias.id.empty()) return Refused(DataPoints::WrongManageAliasRequest);
        if (mode == "Add") {
            DataPoints::AddAlias(call.transaction, id, alias, "");
        } else {
            DataPoints::MoveAlias(call.transaction, id, alias, "");
        }
        return Api::Answer{};
    }

    // A code of twelve letters and digits that stands for the data point; only its digest is kept.
    static Api::Answer AccessCode(Api::Call& call) {
        const std::string& id = KnownId(call);
        DataPoints::CheckWriter(call.transaction, id, "");
        const std::string code = DataPoints::GrantAccessCode(call.transaction, id);
        return Api::Answer{.data = {{"DataPoint", id}, {"AccessCode", code}}};
    }

    // Tokens for the data points of the player whom the proof names: the ones that carry or once carried an alias of
    // that player, and the ones that never had an alias. `claimed` is the player id that the caller says the proof is
    // for.
    Api::Answer AuthorizeWithGameServices(Api::Call& call, const char* proof, const std::string* claimed = nullptr) {
        const std::vector<std::string> ids = Ids(Required(call.form, "DataPoints"));
        std::string player;
        try {
            const auto now = std::chrono::system_clock::to_time_t(_context.clock.Now());
            player = ServerAuthCodes::Redeem(call.transaction, Required(call.form, proof), now);
        } catch (const Accounts::Refusal&) {
            return Refused(DataPoints::AuthorizationFailed);
        }
        if (claimed && *claimed != player) return Refused(DataPoints::AuthorizationFailed);
        return GrantTokens(call, ids, player, [&player](const DataPoints::Document& document) {
            return document.everyAlias.empty() ||
                   std::ranges::any_of(document.everyAlias,
                                       [&](const DataPoints::Alias& a) { return DataPoints::NamesPlayer(a, player); });
        });
    }

    ServiceContext& _context;
};

const ServiceModules::Registration registration("datapoints", [](ServiceContext& context) {
    return std::make_unique<DataPointsModule>(context);
});

}  // namespace
