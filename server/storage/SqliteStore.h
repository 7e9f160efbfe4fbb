#pragma once
// The store in an SQLite file on this machine. Reads run on a pool of connections beside each
// other, writes go through one connection in shared transactions. A file that is damaged, or
// that was emptied, is refused at start rather than used.
#include "server/storage/ServerStore.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class SqliteConnection;
class WalCheckpointer;
class WriteBatcher;

class SqliteStore final : public ServerStore {
public:
    // Opens or creates the file, checks it and brings its schema up to date; none on failure,
    // with a message that says how to restore the file when it is damaged.
    static std::unique_ptr<SqliteStore> Open(const std::string& path, const StoreLimits& limits = {});
    ~SqliteStore() override;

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
    class ReaderLease;

    SqliteStore(std::string path, const StoreLimits& limits, std::unique_ptr<SqliteConnection> writer,
                std::unique_ptr<SqliteConnection> checkpointer);
    std::unique_ptr<SqliteConnection> AcquireReader();
    void ReleaseReader(std::unique_ptr<SqliteConnection> connection);

    std::string path_;
    StoreLimits limits_;
    std::unique_ptr<WriteBatcher> writes_;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    std::mutex readersMutex_;
    std::vector<std::unique_ptr<SqliteConnection>> idleReaders_;
};
