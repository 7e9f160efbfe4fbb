#include "server/cli/OperatorCommands.h"

#include "app/records/PayloadCodec.h"
#include "app/records/TamblinAES.h"
#include "server/api/Catalogue.h"
#include "server/storage/ServerStore.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace {

// Comments may hold tabs and line breaks; a JSON string keeps one rating on one line.
std::string Quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

int OperatorCommands::FeaturedSet(ServerStore& store, const std::vector<std::string>& identifiers) {
    if (!store.SetFeatured(identifiers)) {
        err_ << "featured: the list could not be stored\n";
        return 1;
    }
    return 0;
}

int OperatorCommands::FeaturedReset(ServerStore& store) { return FeaturedSet(store, {}); }

int OperatorCommands::FeaturedList(ServerStore& store, const Catalogue& catalogue) {
    auto ids = store.Featured();
    if (!ids) {
        err_ << "featured: the list could not be read\n";
        return 1;
    }
    if (ids->empty()) {
        err_ << "featured: no list set; the catalogue's trending designs are served\n";
        ids = catalogue.TrendingIdentifiers();
    }
    for (const std::string& id : *ids) out_ << id << '\n';
    return 0;
}

int OperatorCommands::Stats(ServerStore& store) {
    const auto totals = store.PlayTotals();
    if (!totals) {
        err_ << "stats: the statistics could not be read\n";
        return 1;
    }
    out_ << "kind\tidentifier\tapp_version\tused_count\ttime_spent\n";
    for (const PlayTotal& total : *totals) {
        out_ << (total.kind == StatsKind::Featured ? "featured" : "all") << '\t' << total.count.identifier
             << '\t' << total.count.appVersion << '\t' << total.count.usedCount << '\t'
             << total.count.timeSpent << '\n';
    }
    return 0;
}

int OperatorCommands::Ratings(ServerStore& store) {
    const auto ratings = store.Ratings();
    if (!ratings) {
        err_ << "ratings: the ratings could not be read\n";
        return 1;
    }
    out_ << "created\trating\trating_group\tmsg\n";
    for (const RatingRow& row : *ratings) {
        out_ << row.created << '\t' << row.rating << '\t' << Quoted(row.ratingGroup) << '\t'
             << Quoted(row.msg) << '\n';
    }
    return 0;
}

int OperatorCommands::Decrypt(const std::string& headerKey, const std::optional<std::string>& deviceId,
                              const std::string& text) {
    const auto plain = deviceId ? PayloadCodec::DecryptBody(text, *deviceId)
                                : PayloadCodec(headerKey).DecryptHeader(text);
    if (!plain) {
        err_ << "decrypt: not Base64, or not encrypted with that key\n";
        return 1;
    }
    out_ << *plain << '\n';
    return 0;
}

int OperatorCommands::Encrypt(const std::string& headerKey, const std::string& deviceId, bool header,
                              const std::string& text) {
    if (!PayloadCodec::IsUsableDeviceId(deviceId)) {
        err_ << "encrypt: a device identifier needs at least four ASCII characters\n";
        return 1;
    }
    const auto sealed = header ? PayloadCodec(headerKey).EncryptHeader(deviceId)
                               : PayloadCodec::EncryptBody(text, deviceId);
    if (!sealed) {
        err_ << "encrypt: nothing to encrypt\n";
        return 1;
    }
    out_ << *sealed << '\n';
    return 0;
}
