// The push message token of this device, as the messaging service gave it (empty while it has given
// none, as in this build). Sign-ins send it so the backend can push to the device; a sign-out tells
// the backend to stop. The messaging facade stands above the backend in the libraries, so the
// composition root connects its token here. Main thread.
#pragma once

#include <functional>
#include <string>

namespace kor {

class PushMessageToken {
public:
    using Source = std::function<std::string()>;

    static std::string Current() { return SourceSlot() ? SourceSlot()() : std::string(); }
    // An empty source: no token.
    static void SetSource(Source source) { SourceSlot() = std::move(source); }

private:
    static Source& SourceSlot() {
        static Source source;
        return source;
    }
};

}  // namespace kor
