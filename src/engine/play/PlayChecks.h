// The named checks a play script's `expect` and `wait until` steps name (static registry). The
// engine registers its own (objects by name, scenes); the game's composition adds what only the game
// knows (balances, open popups, ...). Each check reads the running game at the end of a frame and
// says whether it holds and what it found, for the failure message.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

class GameObject;

class PlayChecks {
public:
    struct Outcome {
        bool Holds = false;
        std::string Found;  // what the check saw ("the active scene is Welcome"); may be empty
    };
    using Check = std::function<Outcome(const std::vector<std::string>& arguments)>;
    // What is wrong with the arguments as written ("'12a' is not an amount"), or empty when they are
    // fine; run when a script is read.
    using Validation = std::function<std::string(const std::vector<std::string>& arguments)>;

    struct Definition {
        std::string Name;
        std::string Usage;  // the arguments as written in a script, e.g. "CURRENCY AMOUNT"
        int MinArguments = 0;
        int MaxArguments = 0;
        Check Run;
        Validation Validate;  // may be empty
    };

    PlayChecks() = delete;

    // Registering a name again replaces its check. Argument counts are checked when a script is read.
    static void Register(std::string name, std::string usage, int minArguments, int maxArguments, Check check,
                         Validation validate = {});
    // Null for a name nobody registered.
    static const Definition* Find(std::string_view name);
    // Registered names, sorted (for messages).
    static std::vector<std::string> Names();

    // The object a script names ("Parent/Child" names a child), active ones preferred; null for none.
    static const GameObject* FindObject(std::string_view path);
    // Where the object shows on the screen (engine pixels from the bottom-left corner): an interface
    // element's middle, or a scene object's position through the first camera, drawn last first, that
    // has it in front of it and inside its picture; nothing when it shows nowhere.
    static std::optional<Vector2> ScreenPointOf(const GameObject& object);

    // Back to the engine's own checks (tests):
    //   object NAME   an object of that name exists (active or not); "Parent/Child" names a child
    //   active NAME   such an object exists and is active in the hierarchy
    //   inside NAME   such an interface element is active and its rectangle lies inside the screen
    //   scene NAME    the active scene has that name
    //   loaded NAME   a scene of that name is loaded
    static void ResetForTesting();
};

}  // namespace engine
