/*
 * Saves a square thumbnail of the rendered frame as a numbered JPEG. A request only raises the
 * registry's Grab flag; OnPostRender consumes it once a frame has been drawn, and TakeSot reads
 * the pixels, writes the file and passes the icon path to the runtime model. The number lives in
 * the player preferences, so names continue across runs.
 */
#include "app/surface/TakeRevizShot.h"

#include "app/core/SequinApp.h"
#include "app/model/RModel.h"
#include "app/model/WModel.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/FrameReadback.h"
#include "engine/render/ImageFile.h"
#include "engine/render/JpegEncoder.h"

#include <algorithm>

engine::PixelRect TakeRevizShot::CaptureSquare(int screenWidth, int screenHeight) {
    // A 540 × 960 screen gives a side of 270 with its corner at (135, 345), centred on the screen.
    const int side = std::max(0, std::min(screenWidth / 2, screenHeight));
    return {screenWidth / 2 - side / 2, screenHeight / 2 - side / 2, side, side};
}

void TakeRevizShot::Start() {
    engine::PlayerPrefs& prefs = world().services().prefs();
    // An existing counter is kept; resetting it would make new thumbnails overwrite earlier ones.
    if (prefs.HasKey(kCounterKey)) return;
    prefs.SetInt(kCounterKey, 0);
    prefs.Save();
}

void TakeRevizShot::TakeScreenShotOfReviz() {
    WModel* registry = app() ? app()->GetModel<WModel>() : nullptr;
    if (!registry) {
        engine::Log::Warning("TakeRevizShot: no asset registry (WModel) to hold the request");
        return;
    }
    registry->Grab = true;
}

void TakeRevizShot::OnPostRender() {
    WModel* registry = app() ? app()->GetModel<WModel>() : nullptr;
    if (!registry || !registry->Grab) return;
    // Cleared before the capture, so a failed attempt is not repeated on each following frame.
    registry->Grab = false;
    TakeSot();
}

std::optional<std::string> TakeRevizShot::TakeSot() {
    const engine::Input& input = world().input();
    const engine::PixelRect square = CaptureSquare(input.screenWidth(), input.screenHeight());
    const auto picture = engine::FrameReadback::Of(world()).Read(square);
    if (!picture) {
        engine::Log::Warning("TakeRevizShot: the frame could not be read; no thumbnail");
        return std::nullopt;
    }
    const auto jpeg = engine::JpegEncoder::Encode(*picture, kJpegQuality);
    if (!jpeg) return std::nullopt;

    const engine::Services& services = world().services();
    engine::PlayerPrefs& prefs = services.prefs();
    const int n = prefs.GetInt(kCounterKey, 0);
    const std::string icon = "/Prev_" + std::to_string(n) + ".jpg";
    // The icon path keeps its leading slash, while the file name drops it: "/Prev_0.jpg" is stored
    // as "Prev_0.jpg".
    const auto file = services.paths().DataFile(icon.substr(1));
    if (!file || !engine::ImageFile::Write(file->string(), *jpeg)) {
        engine::Log::Warningf("TakeRevizShot: cannot write the thumbnail {}; the design keeps its icon", icon);
        return std::nullopt;
    }
    // The counter advances only after a successful write, so a failure leaves the number free for
    // the next attempt.
    prefs.SetInt(kCounterKey, n + 1);
    prefs.Save();
    if (RModel* runtime = app() ? app()->GetModel<RModel>() : nullptr) runtime->SetTempIconPath(icon);
    return icon;
}
