#pragma once
// An area stretched over its parent that leaves room for a top bar and a bottom bar (either may
// be missing), so that it fills the space between them.
#include "app/base/SequinElement.h"
#include "engine/core/GameObject.h"

class BottomSize;
class TopSize;

class MidSize : public SequinElement {
public:
    explicit MidSize(TopSize* top = nullptr, BottomSize* bottom = nullptr);

    engine::WeakRef<TopSize> _top;
    engine::WeakRef<BottomSize> _bottom;

    void ReFixSize();

protected:
    void Start() override { ReFixSize(); }
};
