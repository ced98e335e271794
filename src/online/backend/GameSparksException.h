// The error of a backend operation: its GSError flags and one message naming the error, the action
// and a detail. Every backend error callback receives one.
//
// The detail of an error reply names the keys of its errors object and never carries the reply
// itself: replies hold player data (ids, names, tokens) that must not reach logs or error reports.
// The errors' texts stay readable in memory only, for the callers that tell errors apart by them.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "online/backend/BackendResponse.h"
#include "online/backend/GSError.h"

namespace kor {

class GameSparksException : public std::exception {
public:
    static constexpr std::string_view BaseFormat = "[Kor-GS] Encountered GameSparks error ('{0}') while doing {1}. {2}";
    static constexpr std::string_view ResponseFormat = "Error keys: {0}";

    GameSparksException(std::string_view action, std::string_view detail, GSError error);
    GameSparksException(std::string_view action, const BackendResponse& reply);
    GameSparksException(std::string_view action, GSError error);
    explicit GameSparksException(std::string_view action);

    GSError Error() const { return _error; }
    // Whether the error reply's errors object holds the key with a text containing `part` ("DETAILS"
    // and "LOCKED"): how the popups tell a locked account or a taken name, as the message names the
    // keys only.
    bool HasErrorText(std::string_view key, std::string_view part) const;
    const std::string& ToString() const { return _message; }
    const char* what() const noexcept override { return _message.c_str(); }

    // The first rule that matches the reply's errors object decides.
    static GSError ErrorFromResponse(const BackendResponse& reply);
    // "Error keys: " and the keys of the reply's errors object in order, joined with ", " (values are
    // left out); "Error keys: none" for a reply without errors.
    static std::string ResponseToString(const BackendResponse& reply);

private:
    GSError _error;
    std::string _message;
    // The error reply's texts by key, kept for HasErrorText and never written into the message.
    std::vector<std::pair<std::string, std::string>> _errorTexts;
};

}  // namespace kor
