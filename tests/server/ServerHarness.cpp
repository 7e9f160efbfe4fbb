#include "tests/support/CatalogueBuilders.h"
#include "ServerHarness.h"

#include "app/records/CategoryHolder.h"
#include "app/records/JsonForm.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <random>

using testing_support::CatalogueEntry;
using testing_support::CatalogueCategory;

std::filesystem::path ServerHarness::MakeFolder() {
    static std::atomic<int> counter{0};
    std::random_device seed;
    const auto folder = std::filesystem::temp_directory_path() /
                        ("sequins-server-test-" + std::to_string(seed()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(folder);
    return folder;
}

std::string ServerHarness::CatalogueText() {
    CategoryHolder holder;
    holder.status = 200;
    holder.data.push_back(CatalogueCategory("trending", {CatalogueEntry("trend-Star", "Star"), CatalogueEntry("trend-Moon", "Moon")}));
    holder.data.push_back(CatalogueCategory("fruits", {CatalogueEntry("fruitsslime-WaterMelon", "WaterMelon")}));
    return JsonForm::Write(holder);
}

ServerHarness::ServerHarness(StoreKind kind, const std::function<void(ServerConfig&)>& adjust)
    : folder_(MakeFolder()) {
    std::ofstream(folder_ / "catalogue.json") << CatalogueText();
    config_.host = "127.0.0.1";
    config_.port = 0;
    config_.databasePath = FreshDatabase(kind, folder_);
    config_.cataloguePath = (folder_ / "catalogue.json").string();
    config_.threads = 16;
    config_.logRequests = false;
    if (adjust) adjust(config_);
    server_ = SequinServer::Create(config_);
    if (!server_) {
        ADD_FAILURE() << "the server could not be created";
        return;
    }
    const auto port = server_->Start();
    if (!port) {
        ADD_FAILURE() << "the server could not listen";
        return;
    }
    port_ = *port;
}

ServerHarness::~ServerHarness() {
    server_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}
