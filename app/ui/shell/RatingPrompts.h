#pragma once
// When the rating dialog asks for a rating: after more than the configured playing time of one
// design, on the first day and once more on a later day, when the connectivity probe answers
// (stored as "Rate", "Date", "OpenedRating"); and once a few seconds after the first design was
// created, while it plays ("RateUsCreate"). The state read for the design being played lives on
// the screen manager (_rateState, _openedRate).
#include "engine/core/Routine.h"

#include <string>

class AppUIManager;

class RatingPrompts {
public:
    explicit RatingPrompts(AppUIManager& ui) : ui_(ui) {}

    // A design opens: reads whether its play may prompt.
    void Arm();
    // Each frame of play.
    void AfterPlayingTime();
    void Open();
    void CanOpen(bool isInternet);
    void AfterCreating();
    void Invoke();

private:
    engine::Routine RateAfterCreating();
    std::string Today() const;

    AppUIManager& ui_;
};
