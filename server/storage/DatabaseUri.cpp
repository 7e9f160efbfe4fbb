/*
 * Tells PostgreSQL URIs from file paths and hides passwords for display. Redacted returns a file
 * path unchanged; in a URI it first masks the password before the host, then has RedactParameters
 * mask those in the query.
 */
#include "server/storage/DatabaseUri.h"

namespace {

constexpr std::string_view kSchemes[] = {"postgresql://", "postgres://"};

// Replaces the value of every "password=" parameter of a query text from `from` on.
void RedactParameters(std::string& text, std::size_t from) {
    constexpr std::string_view kKey = "password=";
    for (std::size_t at = text.find(kKey, from); at != std::string::npos; at = text.find(kKey, at + 1)) {
        // Counts only at the start of a parameter, so the match inside "oldpassword=x" is passed
        // over.
        const bool starts = at == from || text[at - 1] == '?' || text[at - 1] == '&';
        if (!starts) continue;
        const std::size_t value = at + kKey.size();
        const std::size_t end = text.find('&', value);
        text.replace(value, (end == std::string::npos ? text.size() : end) - value, "***");
    }
}

}  // namespace

bool DatabaseUri::IsPostgres(std::string_view database) {
    for (std::string_view scheme : kSchemes)
        if (database.substr(0, scheme.size()) == scheme) return true;
    return false;
}

std::string DatabaseUri::Redacted(std::string_view database) {
    std::string text(database);
    if (!IsPostgres(database)) return text;
    const std::size_t authority = text.find("//") + 2;
    const std::size_t pathStart = text.find_first_of("/?", authority);
    const std::size_t authorityEnd = pathStart == std::string::npos ? text.size() : pathStart;
    // The last "@" of the authority ends the user information; a password may hold "@" itself.
    const std::size_t at = text.rfind('@', authorityEnd == 0 ? 0 : authorityEnd - 1);
    if (at != std::string::npos && at >= authority) {
        const std::size_t colon = text.find(':', authority);
        if (colon != std::string::npos && colon < at) text.replace(colon + 1, at - colon - 1, "***");
    }
    // Searched only now, because the replacement above may have shifted the query.
    const std::size_t query = text.find('?', authority);
    if (query != std::string::npos) RedactParameters(text, query + 1);
    return text;
}
