#pragma once
// The thumbnail of a design being created: on request, right after the next frame was drawn,
// the centred square of the screen becomes a JPEG file "/Prev_" + n + ".jpg" in the data
// directory and the icon of the design being edited. "Preview" holds the next n.
//
// The file is written before anything is recorded: when the write fails the design keeps its
// previous icon and the counter stays, so no design names a file that is not there.
#include "app/base/SequinElement.h"
#include "engine/render/Renderer.h"

#include <optional>
#include <string>

class TakeRevizShot : public SequinElement {
public:
    static constexpr int kJpegQuality = 75;
    static constexpr const char* kCounterKey = "Preview";

    TakeRevizShot() : SequinElement(engine::kPostRender) {}

    // Requests merge: every request before the next drawn frame makes one file.
    void TakeScreenShotOfReviz();
    // Captures and stores now; the icon name recorded, or nothing when no file was written.
    std::optional<std::string> TakeSot();

    // Half the screen's width on a side, centred; on a screen more than twice as wide as high
    // that square would leave the frame, so the side is the height there.
    static engine::PixelRect CaptureSquare(int screenWidth, int screenHeight);

protected:
    void Start() override;
    void OnPostRender() override;
};
