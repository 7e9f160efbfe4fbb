#pragma once
// A typed listener list: add, remove, remove all, invoke in order. Listeners added or removed
// while the event is being invoked take effect once the invoke has finished.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = std::uint32_t;

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener listener) {
        const ListenerId id = ++lastId_;
        (invoking_ ? pendingAdds_ : listeners_).push_back({id, std::move(listener), false});
        return id;
    }

    void RemoveListener(ListenerId id) {
        for (auto& e : listeners_) if (e.id == id) e.removed = true;
        std::erase_if(pendingAdds_, [id](const Entry& e) { return e.id == id; });
        if (!invoking_) Sweep();
    }

    void RemoveAllListeners() {
        for (auto& e : listeners_) e.removed = true;
        pendingAdds_.clear();
        if (!invoking_) Sweep();
    }

    void Invoke(Args... args) {
        const bool outer = !invoking_;
        invoking_ = true;
        // Index loop: listeners may add to pendingAdds_, never to listeners_ while invoking.
        for (std::size_t i = 0; i < listeners_.size(); ++i) {
            if (!listeners_[i].removed) listeners_[i].fn(args...);
        }
        if (outer) {
            invoking_ = false;
            Sweep();
            for (auto& e : pendingAdds_) listeners_.push_back(std::move(e));
            pendingAdds_.clear();
        }
    }

    std::size_t ListenerCount() const {
        return static_cast<std::size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                   [](const Entry& e) { return !e.removed; })) + pendingAdds_.size();
    }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
        bool removed;
    };
    void Sweep() { std::erase_if(listeners_, [](const Entry& e) { return e.removed; }); }

    std::vector<Entry> listeners_;
    std::vector<Entry> pendingAdds_;
    ListenerId lastId_ = 0;
    bool invoking_ = false;
};

}  // namespace engine
