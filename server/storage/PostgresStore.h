#pragma once
// The store on a PostgreSQL server, which several server processes (on several machines)
// share. Each call borrows a pooled connection and is one transaction, committed before the
// call returns; writes that read first lock what they read, so two processes cannot pass a
// device's limits together.
#include "server/storage/PgPool.h"
#include "server/storage/ServerStore.h"

#include <memory>
#include <string>

class PostgresStore final : public ServerStore {
public:
    // Connects, brings the schema up to date and keeps up to `connections` connections; none
    // when the server cannot be reached or the schema is newer than this program.
    static std::unique_ptr<PostgresStore> Open(const std::string& uri, const StoreLimits& limits = {},
                                               std::size_t connections = 8);

    SaveOutcome SaveDesign(std::int64_t device, std::string_view designId, std::string_view body) override;
    std::optional<std::vector<DesignRow>> Designs(std::int64_t device) override;
    bool DeleteDesign(std::int64_t device, std::string_view designId) override;
    bool AddPlays(StatsKind kind, const std::vector<PlayCount>& plays) override;
    std::optional<std::vector<PlayTotal>> PlayTotals() override;
    bool AddRating(std::int64_t device, std::int64_t rating, std::string_view msg,
                   std::string_view ratingGroup) override;
    std::optional<std::vector<RatingRow>> Ratings() override;
    std::optional<std::vector<std::string>> Featured() override;
    bool SetFeatured(const std::vector<std::string>& identifiers) override;
    std::optional<std::vector<SettingRow>> Settings() override;
    bool SetSetting(const SettingRow& setting) override;
    bool SeedSettings(const std::vector<SettingRow>& settings) override;
    bool SetPushToken(std::int64_t device, std::string_view token) override;
    PushTake TakePushMessages(std::int64_t device, std::string_view token) override;
    std::optional<std::int64_t> AddPushMessage(std::string_view sender, std::string_view text) override;

protected:
    bool UpsertDevice(std::string_view deviceId, std::string_view name, const std::string& now) override;
    DeviceLookup LoadDevice(std::string_view deviceId) override;
    bool MarkSeen(std::int64_t device, const std::string& now) override;

private:
    PostgresStore(std::string uri, const StoreLimits& limits, std::size_t connections);
    // One statement in its own transaction; true when it ran.
    bool Write(const std::string& sql, const PgConnection::Values& values);

    StoreLimits limits_;
    PgPool pool_;
};
