/*
 * Runs the program from parsed options to exit code. Run does the preflight, then sets up
 * services, settings, preferences, platform and renderer in that order, and hands them to a
 * Session that owns the world and its scenes. The session then either loops over frames or
 * executes drive commands; both ways step frames through StepFrame and, once running, end in
 * Finish, which writes the screenshot and quits the world. The Session keeps references to what it
 * is given, so those objects must outlive it.
 */
#include "app/main/AppRunner.h"

#include "app/core/SequinApp.h"
#include "app/drive/DriveLineReader.h"
#include "app/drive/DriveSession.h"
#include "app/main/AppOptions.h"
#include "app/main/Preflight.h"
#include "app/model/RModel.h"
#include "app/model/WModel.h"
#include "app/records/JsonForm.h"
#include "app/records/SequinJson.h"
#include "app/scenes/AppScenes.h"
#include "app/scenes/SequinScene.h"
#include "app/ui/shell/AppUIManager.h"
#include "app/ui/gallery/WidgetGallery.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameReadback.h"
#include "engine/services/ServiceSet.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/sdl/Platform.h"
#include "engine/sdl/text/TtfTextRasterizer.h"
#include "engine/ui/UiRenderPass.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <thread>

namespace {

// Hands Settings::Load the shipped defaults, the user's file and the overrides.
engine::Settings LoadSettings(const AppOptions& o, const engine::Paths& paths,
                              const std::vector<std::string>& overrides) {
    const auto shipped = engine::Paths::AssetsDir() / "config" / "sequins.json";
    // A file given with --config takes the place of config.json in the data folder; the two are
    // not combined.
    const auto user = o.configFile.empty() ? paths.DataDir() / "config.json"
                                           : std::filesystem::path(o.configFile);
    return engine::Settings::Load(shipped, user, overrides);
}

// Each preference keeps its own type: the visitor assigns the stored alternative itself, so a
// number stays a number in the JSON instead of turning into text.
nlohmann::ordered_json PreferencesAsJson(const engine::PlayerPrefs& prefs) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& e : prefs.Entries())
        std::visit([&](const auto& v) { out[e.key] = v; }, e.value);
    return out;
}

// Frames at the world's frame rate in wall time, for windows and --realtime runs.
class FramePacer {
public:
    // The rate must be above zero, as it divides. At 60 frames a second each call moves the
    // deadline on by 16666 microseconds; if the frame took 10 ms, the wait is about the 6.7 ms
    // left. Counting from the last deadline rather than from now keeps small oversleeps from
    // adding up.
    void Wait(int framesPerSecond) {
        next_ += std::chrono::microseconds(1000000 / framesPerSecond);
        const auto now = std::chrono::steady_clock::now();
        if (next_ > now) std::this_thread::sleep_until(next_);
        else next_ = now;  // behind: do not try to catch up
    }

private:
    std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::now();
};

// One run of the app: the world, the scene loaded last, and the drawing of both the scene and the
// interface.
class Session {
public:
    // Headless runs without --realtime get the fixed-step clock, so their time does not depend on
    // how fast the machine is; all others follow the steady clock.
    Session(const AppOptions& o, const engine::Services& services, engine::sdl::Platform& platform,
            engine::Renderer& renderer)
        : options_(o), platform_(platform), renderer_(renderer),
          world_(services, o.headless && !o.realtime
                               ? std::unique_ptr<engine::Clock>(std::make_unique<engine::FixedStepClock>())
                               : std::make_unique<engine::SteadyClock>()) {
        world_.SetRenderCallback([this](engine::World& w) { Draw(w); });
        engine::FrameReadback::Of(world_).Use(&renderer_);
        // Keeps a reference to the services, which therefore have to outlive the world.
        world_.AddPersistHandler([&services] { services.prefs().Save(); });
        platform_.PumpEvents(world_.input());  // screen size and dpi before the scene is built
    }

    void Build() {
        if (options_.widgetGallery) {
            // The gallery loads no app scene, so it needs a camera of its own.
            engine::Camera::AddDefault(world_.CreateObject("Main Camera"));
            WidgetGallery::Build(world_);
            return;
        }
        // The run starts on the consent scene; the main scene follows it, built anew each time
        // it is loaded.
        AppScenes::Install(world_, LinkOpener(), [this](const SequinScene& scene) {
            // Kept anew at every load: the hooks and OpenDesign read scene_ when they are called,
            // and so see the current scene rather than a replaced one.
            scene_ = scene;
            if (scene_.app && !options_.design.empty()) OpenDesign(options_.design);
        });
        AppScenes::Start(world_, LinkOpener());
    }

    // One frame: input first, so that the tick already sees it, then the world's tick, then the
    // picture is presented.
    void StepFrame() {
        platform_.PumpEvents(world_);
        world_.Tick();
        platform_.Present();
        // A headless run with --frames or --script goes as fast as it can unless --realtime is
        // set; an endless one is paced so that it does not keep a processor core busy.
        if (options_.realtime || !options_.headless || options_.endless()) pacer_.Wait(world_.targetFrameRate());
    }

    // The scene as the main camera sees it, then the interface over it.
    void Draw(engine::World& w) {
        // Without a main camera only the interface is drawn.
        if (const engine::Camera* cam = engine::Camera::Main(w)) renderer_.Render(w, *cam);
        ui_.Render(w, renderer_);
    }

    // The world drawn again as it is now: the frame presented last is gone from the back buffer.
    std::optional<std::string> Screenshot(const std::string& file) {
        Draw(world_);
        if (!renderer_.SaveScreenshot(file)) return "could not write " + file;
        return std::nullopt;
    }

    int RunInteractive() {
        // With --frames 3 the loop ends once the world's frame count reaches 3, or earlier if a
        // quit is requested; 0 sets no limit.
        while (!world_.quitRequested() && (options_.frames == 0 || static_cast<int>(world_.frameCount()) < options_.frames))
            StepFrame();
        return Finish();
    }

    // Frames advance here through the stepFrame hook, and the --frames count is not consulted. The
    // run ends when a command asks to quit or the input runs out.
    int RunScript() {
        std::ifstream file;
        std::istream* in = &std::cin;
        if (options_.script != "-") {
            file.open(options_.script);
            if (!file) {
                std::fprintf(stderr, "Cannot read the script %s\n", options_.script.c_str());
                return 2;
            }
            in = &file;
        }
        DriveSession drive(world_, Hooks());
        DriveLineReader reader(*in);
        // Each command gets its answer on standard output at once: std::endl flushes, so a program
        // at the other end of a pipe can wait for the answer before it sends the next command.
        std::string line;
        while (!drive.quitRequested() && reader.Next(line)) std::cout << drive.Execute(line) << std::endl;
        return Finish();
    }

private:
    // The session's side of drive mode. The lambdas hold `this`, so the DriveSession must not
    // outlive the session; RunScript keeps it as a local.
    DriveHooks Hooks() {
        DriveHooks h;
        h.stepFrame = [this] { StepFrame(); };
        h.screenshot = [this](const std::string& f) { return Screenshot(f); };
        // The scene may have no model yet, for instance before the main scene is loaded; the
        // answer is then null.
        h.currentSurface = [this] { return scene_.wmodel ? scene_.wmodel->CurrentSequin.get() : nullptr; };
        h.background = [this] { return scene_.wmodel ? scene_.wmodel->ShapeBackground : nullptr; };
        h.preferences = [this] { return PreferencesAsJson(world_.services().prefs()); };
        h.root = [this] { return scene_.app; };
        h.record = [](const std::string& name, const nlohmann::ordered_json& object) -> std::optional<std::any> {
            // The one record name handled here; any other, like an object that does not read as a
            // design, gives nothing.
            if (name != "Create.Sequin") return std::nullopt;
            auto design = JsonForm::Read<SequinJson>(object.dump());
            if (!design) return std::nullopt;
            return std::any(*design);
        };
        return h;
    }

    // Opened as a tap on its button would, once the interface has started; the landing design
    // is not opened then.
    void OpenDesign(const std::string& id) {
        SequinInfo info = scene_.rmodel->GetSequinInfo(id);
        // The identifier is compared as well, so a record that is not the one asked for is treated
        // as not found.
        if (info.identifier != id || !info.json) {
            engine::Log::Warningf("No design \"{}\" in the catalogue; the app starts on home", id);
            return;
        }
        if (scene_.ui) scene_.ui->OpenAtStart(*info.json);
    }

    // A window opens links in the browser; a headless run only says which.
    SequinScene::LinkOpener LinkOpener() {
        if (options_.headless) return [](const std::string& url) { engine::Log::Debugf("Headless: not opening {}", url); };
        return [this](const std::string& url) { platform_.OpenUrl(url); };
    }

    int Finish() {
        if (!options_.screenshot.empty()) {
            // Taken before the world is told to quit, while the scene can still be drawn.
            if (auto err = Screenshot(options_.screenshot)) {
                std::fprintf(stderr, "%s\n", err->c_str());
                return 1;
            }
        }
        // A quit that was already requested, for example from within the app, is not requested a
        // second time.
        if (!world_.quitRequested()) world_.ApplicationQuit();
        return 0;
    }

    // References, not copies: Run creates these objects before the session, so they are destroyed
    // after it.
    const AppOptions& options_;
    engine::sdl::Platform& platform_;
    engine::Renderer& renderer_;
    engine::World world_;
    SequinScene scene_;
    engine::UiRenderPass ui_;
    FramePacer pacer_;
};

}  // namespace

int AppRunner::Run(const AppOptions& o) {
    std::vector<std::string> overrides;
    // A value here is the exit code of a run that ends before any service is set up. Otherwise the
    // overrides Preflight has left in the list go on to LoadSettings.
    if (const auto end = Preflight::Run(o, overrides)) return *end;
    engine::ServiceSet services(o.dataDir);
    // The service set comes first because its paths say where the user's configuration lies.
    services.UseSettings(LoadSettings(o, services.paths(), overrides));
    services.OpenPrefs();

    engine::sdl::Platform platform;
    engine::sdl::PlatformOptions po;
    po.width = o.width;
    po.height = o.height;
    po.dpi = o.dpi;
    po.headless = o.headless;
    // The mixer plays in wall time; fixed-step headless runs keep the silent device, which
    // counts in frame time and answers the same on every run.
    po.audio = !(o.headless && !o.realtime);
    if (!platform.Init(po)) return 1;  // the platform has said why
    // Without a usable audio device the services keep the one they already have.
    if (platform.audio().available()) services.Use(platform.audio());
    if (!engine::TtfTextRasterizer::InstallDefault())
        engine::Log::Warning("No font could be loaded; texts stay empty");
    // Comes after the platform's Init, as OpenGL calls need a current context.
    auto renderer = engine::GlRenderer::Create();
    if (!renderer) {
        std::fprintf(stderr, "Could not set up the renderer on %s\n", platform.glDescription().c_str());
        return 1;
    }
    // Declared last and so destroyed first, while the renderer, platform and services it refers to
    // still exist.
    Session session(o, services, platform, *renderer);
    session.Build();
    // Said once the loop starts, when an interrupt already ends the run cleanly.
    if (o.endless())
        std::fprintf(stderr, "sequins: headless without --frames or --script: running at 60 frames a second "
                             "until interrupted (Ctrl+C)\n");
    return o.script.empty() ? session.RunInteractive() : session.RunScript();
}
