#pragma once

// The temporary files a write has made and not yet renamed, for a handler that runs when
// the process is stopped from outside (a POSIX signal, a Windows console event): plain
// storage it can read without taking a lock or allocating. Kept and forgotten by the
// writer with those stops held; the first name in takes the handler over, the last one
// out gives it back.

#include <atomic>
#include <cstddef>
#include <string_view>

namespace zw {

template <class Char, std::size_t Length> class TempNames {
  public:
    // The slot of the name, or -1 when it is not kept (too long, or more temporary files
    // than slots): such a file is still removed on every error.
    template <class TakeOver> int keep(std::basic_string_view<Char> path, TakeOver takeOver) {
        if (path.size() >= Length) {
            return -1;
        }
        for (int slot = 0; slot < static_cast<int>(kSlots); ++slot) {
            Name& name = names_[slot];
            if (!name.used.load(std::memory_order_relaxed)) {
                path.copy(name.path, path.size());
                name.path[path.size()] = Char();
                name.used.store(true, std::memory_order_release);
                if (count_++ == 0) {
                    takeOver();
                }
                return slot;
            }
        }
        return -1;
    }

    template <class GiveBack> void forget(int slot, GiveBack giveBack) {
        if (slot < 0) {
            return;
        }
        names_[slot].used.store(false, std::memory_order_release);
        if (--count_ == 0) {
            giveBack();
        }
    }

    // In the handler: each kept name, as a null-terminated path.
    template <class Remove> void removeAll(Remove remove) const {
        for (const Name& name : names_) {
            if (name.used.load(std::memory_order_acquire)) {
                remove(name.path);
            }
        }
    }

  private:
    static constexpr std::size_t kSlots = 8;
    struct Name {
        std::atomic<bool> used{false};
        Char path[Length] = {};
    };
    Name names_[kSlots];
    int count_ = 0;
};

} // namespace zw
