#pragma once
// The blocked scene's component: its one button opens the app's page in the store the build
// was made for (the stored "store"), or the general web page for any other store.
#include "engine/core/Component.h"

#include <functional>
#include <map>
#include <string>

class CrashSceneInit : public engine::Component {
public:
    using LinkOpener = std::function<void(const std::string& url)>;

    // storePages by store name ("googleplay", "amazon", "apple").
    CrashSceneInit(std::map<std::string, std::string> storePages, std::string webPage, LinkOpener openLink)
        : storePages_(std::move(storePages)), webPage_(std::move(webPage)), openLink_(std::move(openLink)) {}

    void getLatestClicked();
    // The page for that store.
    std::string PageFor(const std::string& store) const;

private:
    std::map<std::string, std::string> storePages_;
    std::string webPage_;
    LinkOpener openLink_;
};
