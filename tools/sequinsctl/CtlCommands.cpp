/*
 * Runs one parsed command and turns its result into JSON on standard output, or a message on
 * standard error, and an exit code. The cipher helpers go to Offline, which builds no services.
 * Online reads the command's input, lets SetUp fill the services, and only then creates the
 * session whose app and model make the call. The branches leave their result in one output string,
 * printed at the end if the code is kOk.
 */
#include "tools/sequinsctl/CtlCommands.h"

#include "app/core/SequinApp.h"
#include "app/model/RModel.h"
#include "app/net/APIs.h"
#include "app/net/RequestDriver.h"
#include "app/net/ResponseHandlers.h"
#include "app/records/APIFeaturedPutties.h"
#include "app/records/JsonForm.h"
#include "app/records/PayloadCodec.h"
#include "app/records/TamblinAES.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/services/ServiceSet.h"
#include "tools/sequinsctl/CtlExit.h"
#include "tools/sequinsctl/CtlSession.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

namespace {

void Print(const std::string& json) { std::cout << json << '\n' << std::flush; }

// Decrypted text may hold bytes that are not UTF-8, on which a plain dump would throw; the replace
// handler puts the replacement character in their place.
void PrintText(const std::string& text) {
    Print(nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// Hands back kUsage so that callers can print and return at once; SetUp and CtlInputs::Read answer
// with false instead, and Online makes the code of it.
int Usage(const std::string& message) {
    std::cerr << "sequinsctl: " << message << '\n';
    return CtlExit::kUsage;
}

// A record read from a JSON file; none (after a message) when the file is missing or holds none.
template <class T>
std::optional<T> ReadFile(const std::string& file, const char* what) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The stream is false here when the file could not be opened, so a missing file is never
    // handed to the JSON reader and both cases share one message.
    auto record = in ? JsonForm::Read<T>(text.str()) : std::nullopt;
    if (!record) std::cerr << "sequinsctl: " << file << " does not hold " << what << " in JSON\n";
    return record;
}

// The whole text must be a number: "5" gives 5, while "5x", " 5", "+5", an empty text and a value
// too large for int give none. The range is not checked, so "-3" gives -3.
std::optional<int> Stars(const std::string& text) {
    int stars = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), stars);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return stars;
}


}  // namespace

int CtlCommands::Run(const CtlOptions& options) {
    engine::Log::SetDebugEnabled(options.debug);
    if (options.command == "encrypt" || options.command == "decrypt" || options.command == "device-key")
        return Offline(options);
    return Online(options);
}

int CtlCommands::Offline(const CtlOptions& o) {
    const std::string& text = o.arguments.at(0);
    // Comes before the key length check because this command takes no --key, and its empty key
    // would be refused there.
    if (o.command == "device-key") {
        if (!PayloadCodec::IsUsableDeviceId(text)) return Usage("a device identifier needs 4 to 256 printable ASCII characters");
        PrintText(TamblinAES::GenerateKey(text));
        return CtlExit::kOk;
    }
    // These are the three AES key lengths, counted in bytes of the argument and not in characters.
    if (o.key.size() != 16 && o.key.size() != 24 && o.key.size() != 32)
        return Usage("the key must be 16, 24 or 32 bytes");
    if (o.command == "encrypt") {
        const auto sealed = TamblinAES::AesEncrypt(text, o.key);
        if (!sealed) return Usage("nothing to encrypt");
        PrintText(*sealed);
        return CtlExit::kOk;
    }
    const auto plain = TamblinAES::AesDecrypt(text, o.key);
    if (!plain) {
        std::cerr << "sequinsctl: the text is not Base64 of whole cipher blocks\n";
        return CtlExit::kNoAnswer;
    }
    // Under another key the filler is not well formed and stays: the operator sees the garbage.
    std::string opened = *plain;
    PayloadCodec::StripPadding(opened);
    PrintText(opened);
    return CtlExit::kOk;
}

// Options left empty change nothing, so the services keep their own values. The settings must be
// loaded before the base URL is tested, since it may come from a configuration file as well as
// from --server, and the preferences are opened only after that test has passed.
bool CtlCommands::SetUp(const CtlOptions& o, engine::ServiceSet& services) {
    if (!o.deviceId.empty()) {
        if (!PayloadCodec::IsUsableDeviceId(o.deviceId)) {
            Usage("--device-id needs 4 to 256 printable ASCII characters");
            return false;
        }
        services.device().SetUniqueIdentifier(o.deviceId);
    }
    if (!o.deviceName.empty()) services.device().SetName(o.deviceName);
    std::vector<std::string> overrides;
    if (!o.server.empty()) overrides.push_back("server.baseUrl=" + o.server);
    if (!o.caFile.empty()) overrides.push_back("server.caFile=" + o.caFile);
    services.UseSettings(engine::Settings::Load(engine::Paths::AssetsDir() / "config" / "sequins.json",
                                                services.paths().DataDir() / "config.json", overrides));
    if (services.settings().GetString("server.baseUrl").empty()) {
        Usage("no server: give --server URL or set server.baseUrl in the configuration");
        return false;
    }
    services.OpenPrefs();
    return true;
}

namespace {

// What a command reads before anything is sent; a usage error when it is not there.
struct CtlInputs {
    std::string arg;
    std::optional<SequinJson> design;
    std::optional<StatsHolder> stats;
    std::optional<int> stars;

    // Fills just the member its command needs: design for submit, stats for the two statistics
    // commands, stars for rate. Online dereferences these optionals without a test, so a new
    // command with an input must be added here too.
    bool Read(const CtlOptions& o) {
        arg = o.arguments.empty() ? std::string() : o.arguments.front();
        if (o.command == "submit") return static_cast<bool>(design = ReadFile<SequinJson>(arg, "a design"));
        if (o.command == "stats" || o.command == "stats-featured")
            return static_cast<bool>(stats = ReadFile<StatsHolder>(arg, "statistics"));
        if (o.command == "rate" && !(stars = Stars(arg))) {
            Usage("STARS must be a whole number");
            return false;
        }
        return true;
    }
};

// Why a call gave no result, in words that tell a refusal from a network failure.
void Explain(std::optional<CallOutcome> outcome, const std::string& server) {
    // No recorded outcome is reported as a time-out. The three outcomes that return here leave
    // nothing to explain, so they print no message.
    const char* why = nullptr;
    switch (outcome.value_or(CallOutcome::TimedOut)) {
    case CallOutcome::Handled:
    case CallOutcome::Answered:
    case CallOutcome::Retried: return;
    case CallOutcome::Skipped: why = "the device is not registered; run `sequinsctl register` first"; break;
    case CallOutcome::Rejected:
        why = "refused: the server answered with an HTTP client error (the request or its file is not valid)";
        break;
    case CallOutcome::Exhausted: why = "refused: the server answered a status other than 200 on every attempt"; break;
    case CallOutcome::TimedOut: why = "no answer: the server did not answer in time"; break;
    case CallOutcome::TransportError:
        why = "no answer: the server could not be reached, failed (HTTP 5xx) or sent too much";
        break;
    case CallOutcome::Unreadable: why = "no answer: the server's answer could not be read"; break;
    }
    std::cerr << "sequinsctl: " << why << " (" << server << "; --debug tells more)\n";
}

std::string OwnList(const RModel& model) {
    APIProfileSequin merged;
    // The list is optional and must exist before it is appended to. It is written as a whole
    // record and "data" is then taken out, so the designs get their JSON form from JsonForm; the
    // ordered type keeps the field order.
    merged.data.emplace();
    for (const auto& d : model.SequinProfile) merged.data->push_back(*d);
    return nlohmann::ordered_json::parse(JsonForm::Write(merged))["data"].dump();
}

}  // namespace

int CtlCommands::Online(const CtlOptions& o) {
    CtlInputs in;
    engine::ServiceSet services(o.dataDir);
    // The input is read first, so a bad file or star count is reported before any settings are
    // loaded. Both have printed their own message by the time they return false.
    if (!in.Read(o) || !SetUp(o, services)) return CtlExit::kUsage;

    CtlSession session(services);
    SequinApp& app = session.app();
    const APIs& apis = app.apis();
    RModel& model = session.model();
    RequestDriver& driver = app.requests();
    // Status answers print as the answer the handler was given; the root's handlers run as in
    // the app.
    std::string output = R"({"status":200})";
    const auto handler = [&app](auto member) { return app.Handler(member); };

    int code = CtlExit::kUsage;
    const std::string& cmd = o.command;
    // In the branches below, session.Run gets the address of the expected call and a function that
    // starts it. Where the address depends on the input, the same input goes to both, so that they
    // name the same call.
    if (cmd == "register") {
        code = session.Run(apis.RegistrationUrl(), [&] {
            driver.Start(apis.InitDevice(), handler(&SequinApp::InitedApp), &ResponseOf<APIResponse>);
        });
    } else if (cmd == "featured") {
        code = session.Run(apis.GetFeaturedItems().url, [&] {
            // Replaces the default output with the category built from the answer, or with JSON
            // null when there is none.
            driver.Start(apis.GetFeaturedItems(), [&](const ResponseData& data, const ExtraData&) {
                const auto trending = ResponseHandlers::FeaturedCategory(model, data);
                output = trending ? JsonForm::Write(*trending) : "null";
            }, &ResponseOf<APIFeaturedPutties>);
        });
    } else if (cmd == "own") {
        code = session.Run(apis.GetDevicePutties().url, [&] { app.CheckProfile(); });
        // The list is taken from the model after the run has ended, so it holds what the model has
        // by then and not the bare answer; it is printed only if the run gave kOk.
        output = OwnList(model);
    } else if (cmd == "submit") {
        code = session.Run(apis.PostCustomSequin(*in.design).url, [&] { app.SaveNewSequin(*in.design); });
    } else if (cmd == "delete") {
        code = session.Run(apis.DeleteCustomSequin(in.arg).url, [&] { model.DeleteCreatedReviz(in.arg); });
    } else if (cmd == "stats") {
        code = session.Run(apis.PostState(*in.stats).url, [&] {
            driver.Start(apis.PostState(*in.stats), handler(&SequinApp::PostedStats), &ResponseOf<APIResponse>);
        });
    } else if (cmd == "stats-featured") {
        // PostFeaturedApp takes no argument, so the statistics have to be in the model before it
        // is called.
        model.GetFeaturedStats() = *in.stats;
        code = session.Run(apis.PostFeaturedState(*in.stats).url, [&] { app.PostFeaturedApp(); });
    } else if (cmd == "rate") {
        // As the rating dialog sends it: once, only when registered, no retry.
        code = session.RunReported([&](const CtlSession::Report& report) {
            // The comment is the second argument, present because Parse adds it for rate. The
            // result comes back through report, not through a request address as in the other
            // branches.
            model.StartRoutine(model.Posting(*in.stars, o.arguments.at(1), report));
        });
    }
    if (code == CtlExit::kOk) Print(output);
    else Explain(session.outcome(), apis._url());
    return code;
}
