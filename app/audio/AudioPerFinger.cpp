/*
 * Compares each child's position with the one from the frame before and turns the result into a
 * start or stop of the looped effect. LateUpdate drives it: TrackMovement first, then the play
 * check, then the countdown in MovedCount.
 */
#include "app/audio/AudioPerFinger.h"

#include "app/audio/AudioAssistant.h"
#include "app/core/SequinApp.h"
#include "app/model/RModel.h"
#include "engine/core/Transform.h"

#include <glm/geometric.hpp>

AudioPerFinger::AudioPerFinger() : SequinElement(engine::kLateUpdate) {}

void AudioPerFinger::Awake() { RecordFingers(); }

void AudioPerFinger::RecordFingers() {
    // The three lists share one index per finger and are rebuilt together.
    FingersTrans.clear();
    lastPosition.clear();
    for (const auto& child : gameObject().children()) {
        FingersTrans.emplace_back(child.get());
        lastPosition.push_back(child->transform().position());
    }
    DeltaPos.assign(FingersTrans.size(), glm::vec3(0));
    MovedCount = 0;
}

bool AudioPerFinger::Playing() const {
    SequinApp* root = app();
    const RModel* rmodel = root ? root->GetModel<RModel>() : nullptr;
    return rmodel && rmodel->GetIsInGame();
}

bool AudioPerFinger::TrackMovement() {
    bool moved = false;
    for (std::size_t i = 0; i < FingersTrans.size(); ++i) {
        const engine::GameObject* finger = FingersTrans[i].get();
        // A destroyed finger keeps its slot, so the other indices still match.
        if (!finger) continue;
        const glm::vec3 now = finger->transform().position();
        DeltaPos[i] = now - lastPosition[i];
        const float distance = glm::length(DeltaPos[i]);
        if (distance > kMoveThreshold && distance < kJumpDistance) moved = true;
        lastPosition[i] = now;
    }
    return moved;
}

void AudioPerFinger::LateUpdate() {
    const bool moved = TrackMovement();
    // Positions are followed outside play too, so the first frame of play compares with the
    // frame before it and not with wherever the fingers were when the last play ended.
    if (!Playing()) {
        MovedCount = 0;
        return;
    }
    // A movement sets 3, lowered to 2 in the same frame; the first still frame leaves 1 and the
    // second 0, which stops the loop.
    if (moved) MovedCount = kMovedFrames;
    if (MovedCount > 0) --MovedCount;
    // The root is not null here, since Playing is true only with one.
    AudioAssistant* player = app()->AudioManager;
    if (!player) return;
    if (MovedCount == 0) {
        player->StopLooped();
    } else {
        player->PlayLooped(kRustle);
    }
}
