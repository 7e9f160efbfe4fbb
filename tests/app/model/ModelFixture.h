#pragma once
// A model object carrying RModel and WModel, an assets folder of its own for the sample
// catalogue, and preferences kept in memory (the test world's).
#include "app/model/RModel.h"
#include "app/model/WModel.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Texture.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace model_tests {

class ModelFixture : public testing::Test {
protected:
    ModelFixture() { engine::Paths::SetAssetsDir(assets.path()); }
    ~ModelFixture() override {
        engine::Log::SetDebugEnabled(false);
        engine::Paths::SetAssetsDir({});
    }

    void WriteCatalogue(const std::string& text) { assets.Write("SequinApi_ALL_Sample.json", text); }
    engine::PlayerPrefs& prefs() { return tw.services().prefs(); }

    static std::shared_ptr<engine::Texture> Picture(const std::string& name, int width = 4, int height = 2) {
        auto t = std::make_shared<engine::Texture>(width, height);
        t->name = name;
        return t;
    }

    platform_tests::TempFolder assets;
    testing_support::TestWorld tw;
    engine::GameObject& modelObject = tw.world().CreateObject("Model");
    WModel& registry = modelObject.AddComponent<WModel>();
    RModel& model = modelObject.AddComponent<RModel>(tw.services());
};

}  // namespace model_tests
