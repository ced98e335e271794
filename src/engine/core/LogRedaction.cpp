/*
 * Replaces registered secrets and long Base64 runs in a message with a fixed mask. SetSecret and
 * ClearSecrets maintain a mutex-guarded map from name to value. Apply copies the values out of it,
 * replaces each occurrence in the text and then passes the result through MaskSaveTexts, which
 * judges the runs by length, slashes and digits.
 */
#include "engine/core/LogRedaction.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct RedactionState {
    std::mutex mutex;
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> secrets;
};

RedactionState& State() {
    static RedactionState state;
    return state;
}

bool IsBase64Character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// The longest piece between "/"s in the run [begin, end).
std::size_t LongestPiece(std::string_view text, std::size_t begin, std::size_t end) {
    // A slash sets the count back to 0, so "ab/cde" gives 3.
    std::size_t longest = 0;
    std::size_t piece = 0;
    for (std::size_t i = begin; i < end; ++i) {
        piece = text[i] == '/' ? 0 : piece + 1;
        longest = std::max(longest, piece);
    }
    return longest;
}

// Base64 of binary data holds digits all along; a long identifier of the code (a test's or a
// method's name in CamelCase) holds none.
bool HasDigit(std::string_view text, std::size_t begin, std::size_t end) {
    return std::any_of(text.begin() + static_cast<std::ptrdiff_t>(begin), text.begin() + static_cast<std::ptrdiff_t>(end),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// A save text's Base64 has a "/" only once in 64 characters on average; a path's pieces are names.
constexpr std::size_t PathPieceLength = 24;

std::string MaskSaveTexts(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (!IsBase64Character(text[i])) {
            out += text[i++];
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && IsBase64Character(text[end])) ++end;
        // Up to two "=" of padding disappear together with a masked run. Behind a run that is kept
        // they are copied by the branch above, since "=" is no Base64 character here.
        std::size_t padded = end;
        while (padded < text.size() && padded < end + 2 && text[padded] == '=') ++padded;
        // All three tests must hold. A run of 63 characters is kept; so is one of 64 with a slash
        // after every 20, as its longest piece is below 24. With no slash and at least one digit,
        // 64 characters become the mask.
        if (end - i >= LogRedaction::MinimumBase64Run && LongestPiece(text, i, end) >= PathPieceLength &&
            HasDigit(text, i, end)) {
            out += LogRedaction::Mask;
            i = padded;
        } else {
            out.append(text.substr(i, end - i));
            i = end;
        }
    }
    return out;
}

}  // namespace

void LogRedaction::SetSecret(std::string_view name, std::string value) {
    RedactionState& state = State();
    std::lock_guard lock(state.mutex);
    if (value.empty()) {
        if (const auto found = state.secrets.find(name); found != state.secrets.end()) state.secrets.erase(found);
        return;
    }
    state.secrets.insert_or_assign(std::string(name), std::move(value));
}

void LogRedaction::ClearSecrets() {
    RedactionState& state = State();
    std::lock_guard lock(state.mutex);
    state.secrets.clear();
}

std::string LogRedaction::Apply(std::string_view message) {
    // Values are copied under the lock so that the searching and replacing below run without
    // holding up other threads.
    std::vector<std::string> secrets;
    {
        RedactionState& state = State();
        std::lock_guard lock(state.mutex);
        for (const auto& [name, value] : state.secrets) {
            if (value.size() >= MinimumSecretLength) secrets.push_back(value);
        }
    }
    // The longest first: a secret that holds another is masked whole.
    std::sort(secrets.begin(), secrets.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    std::string text(message);
    for (const std::string& secret : secrets) {
        // The search goes on behind the inserted mask. Starting again at the same place would
        // never end for a secret equal to the mask itself.
        for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + Mask.size())) {
            text.replace(at, secret.size(), Mask);
        }
    }
    return MaskSaveTexts(text);
}

bool LogRedaction::Redacts(std::string_view message) { return Apply(message) != message; }

}  // namespace engine
