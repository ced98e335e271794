// Names the popup view class that shows a request. The view layer holds one view per class and finds
// it by this value; two values are equal exactly when they name the same class (a subclass is another
// class). Made from the class alone, so a request can name its view without seeing the view's
// definition (the views sit above the code that requests them).
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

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
    // The class's own name without its namespaces ("GenericPopup"); empty for none. For messages.
    std::string_view Name() const noexcept { return _id == nullptr ? std::string_view() : _id->Name; }
    bool operator==(const PopupType&) const = default;
    std::size_t Hash() const noexcept { return std::hash<const void*>{}(_id); }

private:
    struct Info {
        std::string_view Name;
    };

    // The class name from the compiler's text of this function, which names the class even where it
    // is only declared (requests name views they cannot see).
    template <class TPopup>
    static constexpr std::string_view NameOf() noexcept {
        std::string_view text = __PRETTY_FUNCTION__;
        const std::size_t with = text.find("TPopup = ");
        if (with == std::string_view::npos) return text;
        text.remove_prefix(with + 9);
        text = text.substr(0, text.find_first_of(";]"));
        const std::size_t scope = text.rfind("::");
        return scope == std::string_view::npos ? text : text.substr(scope + 2);
    }

    // One object per class; an inline variable, so every translation unit sees the same address.
    template <class TPopup>
    struct Tag {
        static constexpr Info Id{NameOf<TPopup>()};
    };

    explicit PopupType(const Info* id) noexcept : _id(id) {}

    const Info* _id = nullptr;
};

}  // namespace kor

template <>
struct std::hash<kor::PopupType> {
    std::size_t operator()(const kor::PopupType& type) const noexcept { return type.Hash(); }
};
