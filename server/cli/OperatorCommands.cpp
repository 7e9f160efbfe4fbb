/*
 * Runs the operator's commands on the store, the catalogue and the database files. Results go to
 * out_ and errors and notes to err_, so the output can be piped on without them. The return value
 * is the exit code: kUsage comes back before anything is changed, kFailed when an operation gave
 * no result. Decrypt and Encrypt use kFailed for their refusals too. The featured commands share
 * one convention, that an empty stored list means the catalogue's trending designs.
 */
#include "server/cli/OperatorCommands.h"

#include "app/records/PayloadCodec.h"
#include "app/records/TamblinAES.h"
#include "server/api/Catalogue.h"
#include "server/api/RemoteSettings.h"
#include "server/cli/ServerExit.h"
#include "server/storage/DatabaseBackup.h"
#include "server/storage/DatabaseUri.h"
#include "server/storage/ServerStore.h"
#include "server/storage/StoreMigration.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace {

// Comments may hold tabs and line breaks; a JSON string keeps one rating on one line.
std::string Quoted(const std::string& text) {
    // Tabs and line breaks come out as escapes, and bytes that are not valid UTF-8 are replaced.
    // Without the replace handler dump would throw, and one bad comment would end the whole
    // listing.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string out;
    // The blank goes in front of a text once out holds something, so "a" and "b" give "a b" with
    // none at either end.
    for (const std::string& text : texts) out += (out.empty() ? "" : " ") + text;
    return out;
}

}  // namespace

int OperatorCommands::FeaturedSet(ServerStore& store, const Catalogue& catalogue,
                                  const std::vector<std::string>& identifiers, bool force) {
    // All unknown identifiers are gathered before deciding, so one message names them all and a
    // refused list leaves the stored one as it was.
    std::vector<std::string> unknown;
    for (const std::string& id : identifiers)
        if (!catalogue.Has(id)) unknown.push_back(id);
    if (!unknown.empty() && !force) {
        err_ << "featured: not in the catalogue: " << Joined(unknown)
             << " (--force stores them anyway)\n";
        return ServerExit::kUsage;
    }
    // Unknown identifiers get this far only with force, so this is a note and the list is still
    // stored.
    if (!unknown.empty())
        err_ << "featured: kept although not in the catalogue (the app shows them empty): " << Joined(unknown) << '\n';
    return Store(store, identifiers);
}

// Stores an empty list, which FeaturedList and the featured endpoint read as no list set.
// FeaturedSet without identifiers has the same effect.
int OperatorCommands::FeaturedReset(ServerStore& store) { return Store(store, {}); }

int OperatorCommands::Store(ServerStore& store, const std::vector<std::string>& identifiers) {
    if (!store.SetFeatured(identifiers)) {
        err_ << "featured: the list could not be stored\n";
        return ServerExit::kFailed;
    }
    return ServerExit::kOk;
}

int OperatorCommands::FeaturedList(ServerStore& store, const Catalogue& catalogue) {
    auto ids = store.Featured();
    if (!ids) {
        err_ << "featured: the list could not be read\n";
        return ServerExit::kFailed;
    }
    // Follows the same fallback as ApiHandlers::Featured, so given the same catalogue it prints
    // the identifiers that the app is served. The note goes to err_ to keep out_ to one identifier
    // per line.
    if (ids->empty()) {
        err_ << "featured: no list set; the catalogue's trending designs are served\n";
        ids = catalogue.TrendingIdentifiers();
    }
    for (const std::string& id : *ids) out_ << id << '\n';
    return ServerExit::kOk;
}

int OperatorCommands::Stats(ServerStore& store) {
    const auto totals = store.PlayTotals();
    if (!totals) {
        err_ << "stats: the statistics could not be read\n";
        return ServerExit::kFailed;
    }
    // The heading is written only after the read succeeded, so a failure leaves out_ empty. Stats
    // and Ratings both keep to this.
    out_ << "kind\tidentifier\tapp_version\tused_count\ttime_spent\n";
    for (const PlayTotal& total : *totals) {
        out_ << (total.kind == StatsKind::Featured ? "featured" : "all") << '\t' << total.count.identifier
             << '\t' << total.count.appVersion << '\t' << total.count.usedCount << '\t'
             << total.count.timeSpent << '\n';
    }
    return ServerExit::kOk;
}

int OperatorCommands::Ratings(ServerStore& store) {
    const auto ratings = store.Ratings();
    if (!ratings) {
        err_ << "ratings: the ratings could not be read\n";
        return ServerExit::kFailed;
    }
    out_ << "created\trating\trating_group\tmsg\n";
    for (const RatingRow& row : *ratings) {
        // The group and the comment come from the app as free text. Quoting keeps a tab inside
        // them from looking like a new column.
        out_ << row.created << '\t' << row.rating << '\t' << Quoted(row.ratingGroup) << '\t'
             << Quoted(row.msg) << '\n';
    }
    return ServerExit::kOk;
}

int OperatorCommands::SettingsList(ServerStore& store) {
    const auto settings = store.Settings();
    if (!settings) {
        err_ << "settings: the settings could not be read\n";
        return ServerExit::kFailed;
    }
    // Values are printed as stored, in JSON form, so the text "5" shows with quotes and the number
    // 5 without.
    for (const SettingRow& setting : *settings) out_ << setting.key << '\t' << setting.value << '\n';
    return ServerExit::kOk;
}

int OperatorCommands::SettingsSet(ServerStore& store, const std::string& key, const std::string& value) {
    // The typed value decides the kind: true becomes a boolean, 5 a number, hello the JSON text
    // "hello". [1] or null gives no value and is refused below.
    const auto typed = RemoteSettings::ValueFromText(value);
    if (key.empty() || !typed) {
        err_ << "settings: give a key and a boolean, a number or a text\n";
        return ServerExit::kUsage;
    }
    if (!store.SetSetting({key, *typed})) {
        err_ << "settings: the setting could not be stored\n";
        return ServerExit::kFailed;
    }
    // Echoes the stored form and not the input, so the operator sees which kind the value was
    // taken for.
    out_ << key << '\t' << *typed << '\n';
    return ServerExit::kOk;
}

int OperatorCommands::PushSend(ServerStore& store, const std::string& sender, const std::string& text) {
    // Checked before the store is called, so a refused message uses up no id.
    if (text.empty() || sender.empty()) {
        err_ << "push send: give a TEXT and a sender that are not empty\n";
        return ServerExit::kUsage;
    }
    const auto id = store.AddPushMessage(sender, text);
    if (!id) {
        err_ << "push send: the message could not be stored\n";
        return ServerExit::kFailed;
    }
    out_ << "message " << *id << " from " << sender << '\n';
    return ServerExit::kOk;
}

int OperatorCommands::Migrate(const std::string& file, const std::string& uri) {
    // Only the target is tested here; the source is passed on as a file name. The test comes first
    // so that a wrong target stops the command before any copying.
    if (!DatabaseUri::IsPostgres(uri)) {
        err_ << "migrate: --to takes a postgresql:// URI\n";
        return ServerExit::kUsage;
    }
    std::string error;
    const auto counts = StoreMigration::Copy(file, uri, error);
    // error is printed only when no counts came back, since Copy reports its failure through both.
    if (!counts) {
        err_ << "migrate: " << error << "; nothing was copied\n";
        return ServerExit::kFailed;
    }
    // Both counts of a table stand side by side for the operator to compare; the exit code does
    // not depend on them.
    out_ << "table\tsource\ttarget\n";
    for (const StoreMigration::TableCount& count : *counts)
        out_ << count.table << '\t' << count.source << '\t' << count.target << '\n';
    return ServerExit::kOk;
}

int OperatorCommands::Backup(const std::string& databasePath, const std::string& destination) {
    // The reverse of the test in Migrate: this copy works on a database file, so a PostgreSQL URI
    // is turned away with a pointer to the tool for it.
    if (DatabaseUri::IsPostgres(databasePath)) {
        err_ << "backup: copies an SQLite file; back a PostgreSQL database up with pg_dump\n";
        return ServerExit::kUsage;
    }
    std::string error;
    if (!DatabaseBackup::Copy(databasePath, destination, error)) {
        err_ << "backup: " << error << '\n';
        return ServerExit::kFailed;
    }
    out_ << "backup: " << databasePath << " copied to " << destination << '\n';
    return ServerExit::kOk;
}

int OperatorCommands::Decrypt(const std::string& headerKey, const std::optional<std::string>& deviceId,
                              const std::string& text) {
    // A device identifier selects the body key, and headerKey then plays no part. Without one the
    // text is taken for a header and read with headerKey.
    const auto plain = deviceId ? PayloadCodec::DecryptBody(text, *deviceId)
                                : PayloadCodec(headerKey).DecryptHeader(text);
    if (!plain) {
        err_ << "decrypt: not Base64, or not encrypted with that key\n";
        return ServerExit::kFailed;
    }
    out_ << *plain << '\n';
    return ServerExit::kOk;
}

int OperatorCommands::Encrypt(const std::string& headerKey, const std::string& deviceId, bool header,
                              const std::string& text) {
    // Needed in both modes: the identifier is the text to encrypt for a header and the key for a
    // body.
    if (!PayloadCodec::IsUsableDeviceId(deviceId)) {
        err_ << "encrypt: a device identifier needs at least four ASCII characters\n";
        return ServerExit::kFailed;
    }
    // In header mode the identifier itself is sealed with headerKey and text is ignored. In body
    // mode text is sealed for the device and headerKey is ignored.
    const auto sealed = header ? PayloadCodec(headerKey).EncryptHeader(deviceId)
                               : PayloadCodec::EncryptBody(text, deviceId);
    if (!sealed) {
        err_ << "encrypt: nothing to encrypt\n";
        return ServerExit::kFailed;
    }
    out_ << *sealed << '\n';
    return ServerExit::kOk;
}
