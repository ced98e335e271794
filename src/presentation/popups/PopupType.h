// Names the popup view class that shows a request. The view layer holds one view per class and finds
// it by this value; two values are equal exactly when they name the same class (a subclass is another
// class). Made from the class alone, so a request can name its view without seeing the view's
// definition (the views sit above the code that requests them).
#pragma once

#include <cstddef>
#include <functional>

namespace kor {

class PopupType {
public:
    // Names no class.
    PopupType() = default;

    template <class TPopup>
    static PopupType Of() noexcept {
        return PopupType(&Tag<TPopup>::Id);
    }

    bool IsNone() const noexcept { return _id == nullptr; }
    bool operator==(const PopupType&) const = default;
    std::size_t Hash() const noexcept { return std::hash<const void*>{}(_id); }

private:
    // One object per class; an inline variable, so every translation unit sees the same address.
    template <class TPopup>
    struct Tag {
        static constexpr char Id = 0;
    };

    explicit PopupType(const void* id) noexcept : _id(id) {}

    const void* _id = nullptr;
};

}  // namespace kor

template <>
struct std::hash<kor::PopupType> {
    std::size_t operator()(const kor::PopupType& type) const noexcept { return type.Hash(); }
};
