/*
 * Carries one command line from text to answer. Execute parses the line, finds the handler by
 * "cmd" and runs it on a context that lasts from line to line. Exceptions from parsing, from the
 * argument checks or from the handler end up in Refusal instead of reaching the caller.
 */
#include "app/drive/DriveSession.h"

#include "app/drive/DriveArgs.h"
#include "app/drive/DriveCommands.h"
#include "app/drive/DriveError.h"
#include "app/drive/DriveLineParser.h"

#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// Texts in answers come from the scene and from the line itself; a byte that is not UTF-8 is
// replaced rather than thrown over.
std::string Dump(const ordered_json& answer) { return answer.dump(-1, ' ', false, ordered_json::error_handler_t::replace); }

}  // namespace

std::string DriveSession::Execute(std::string_view line) {
    try {
        const ordered_json command = DriveLineParser::Parse(line);
        const DriveArgs args(command);
        const std::string name = args.Text("cmd");
        const DriveCommand* found = DriveCommands::Find(name);
        if (!found) throw DriveError("unknown command \"" + name + "\"");
        ordered_json fields = found->run(context_, args);
        // "ok" goes in first because ordered_json keeps insertion order, so it leads the answer.
        ordered_json answer{{"ok", true}};
        for (auto& [key, value] : fields.items()) answer[key] = std::move(value);
        return Dump(answer);
    } catch (const std::exception& e) {
        return Refusal(e.what());
    } catch (...) {
        return Refusal("the command failed");
    }
}

std::string DriveSession::Refusal(std::string_view reason) noexcept {
    try {
        return Dump({{"ok", false}, {"error", DriveLineParser::SafeText(reason)}});
    } catch (...) {
        // Building the JSON can itself throw, for instance when memory runs out, so this answer is
        // fixed text.
        return R"({"ok":false,"error":"the answer could not be written"})";
    }
}
