// Backend errors, reply schemas, dates and event requests: the error classification takes the first
// rule that matches, the exception texts name the error, the action and only the keys of an error
// reply, the validator nests one pair of braces per level, and event attributes keep their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "online/backend/GameSparksException.h"
#include "online/backend/GameSparksJsonSchema.h"
#include "online/backend/GameSparksUtils.h"
#include "online/backend/KorGameSparksInstance.h"
#include "online/backend/KorGameSparksPlatform.h"
#include "online/backend/LogEventRequest.h"
#include "online/backend/RequestLinkAccounts.h"
#include "online/backend/FakeBackendClient.h"

namespace kor {
namespace {

// The entries are a vector of pairs and not a map, so they are added to the reply in the order
// written; the exception-text test below reads the keys back in that order.
BackendResponse Errors(std::vector<std::pair<std::string, std::string>> entries) {
    GSData errors;
    for (const auto& [key, value] : entries) errors.AddString(key, value);
    return BackendResponse::Error(errors);
}

// Table-driven: each row's entries become one error reply, and the classification of that reply is
// compared with the expected error.
TEST(GameSparksErrorsTest, ErrorFromResponseTakesTheFirstRuleThatMatches) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> errors;
        GSError expected;
    };
    // Both key and value take part in a match, and case counts: "timeout" under "error" is
    // NoConnection while "Timeout" falls through to Other. Where two entries could decide, as with
    // DETAILS and error in the second row, one result comes out, here InvalidUserDetails.
    const Case cases[] = {
        {{{"DETAILS", "UNRECOGNISED"}}, GSError::InvalidUserDetails},
        {{{"DETAILS", "UNRECOGNISED"}, {"error", "timeout"}}, GSError::InvalidUserDetails},
        {{{"error", "timeout"}}, GSError::NoConnection},
        {{{"authentication", "NOTAUTHORIZED"}}, GSError::NotAuthenticated},
        {{{"code", "NOTAUTHENTICATED"}}, GSError::ExternalAuthenticationFailed},
        {{{"signature", "NOTAUTHENTICATED"}}, GSError::ExternalAuthenticationFailed},
        {{{"externalPlayerId", "NOTAUTHENTICATED"}}, GSError::ExternalAuthenticationFailed},
        {{{"Result", "AlreadyLinkedToSameUser"}}, GSError::AlreadyLinkedToSameUser},
        {{{"Result", "InvalidCode"}}, GSError::InvalidCode},
        // Any other "Result" decides Other, even before a later rule that would match.
        {{{"Result", "Something"}, {"INVALID_LINKCODE", "No user found"}}, GSError::Other},
        {{{"INVALID_LINKCODE", "No user found"}}, GSError::InvalidCode},
        {{{"FriendData", "Invalid friendcode"}}, GSError::InvalidCode},
        {{{"DETAILS", "LOCKED"}}, GSError::Other},
        {{{"error", "Timeout"}}, GSError::Other},
    };
    for (const Case& c : cases) {
        // The trace shows the first entry alone, so the first two rows print the same text.
        // front() also needs a row to have at least one entry, which is why the reply without
        // errors is checked after the loop and not as a row.
        SCOPED_TRACE(c.errors.front().first + "=" + c.errors.front().second);
        EXPECT_EQ(GameSparksException::ErrorFromResponse(Errors(c.errors)), c.expected);
    }
    // A reply without errors is Other too.
    EXPECT_EQ(GameSparksException::ErrorFromResponse(BackendResponse()), GSError::Other);
}

// The text is a fixed prefix, the error's name in quotes, the action and a full stop with a space,
// then the detail. Without a detail the trailing space stays, so the expected strings end in one.
TEST(GameSparksErrorsTest, ExceptionTextsNameTheErrorTheActionAndOnlyTheErrorKeys) {
    EXPECT_EQ(GameSparksException("Setting display name", GSError::NotAuthenticated).ToString(),
              "[Kor-GS] Encountered GameSparks error ('Not authenticated') while doing Setting display name. ");
    // With no error given, the name in the text is 'Unknown'.
    EXPECT_EQ(GameSparksException("LinkPlayer").ToString(),
              "[Kor-GS] Encountered GameSparks error ('Unknown') while doing LinkPlayer. ");
    EXPECT_EQ(GameSparksException("X", "detail", GSError::SchemaValidationError).ToString(),
              "[Kor-GS] Encountered GameSparks error ('JsonSchema Validation Error') while doing X. detail");
    // The reply's values (here a player id) never reach the text.
    const GameSparksException fromReply("AuthenticateDevice", Errors({{"error", "timeout"}, {"playerId", "secret-id-42"}}));
    // The constructor that takes a reply classifies it by itself: the entry error=timeout gives
    // NoConnection, and the extra playerId entry does not change that.
    EXPECT_EQ(fromReply.Error(), GSError::NoConnection);
    EXPECT_EQ(fromReply.ToString(),
              "[Kor-GS] Encountered GameSparks error ('No Connection') while doing AuthenticateDevice. Error keys: error, playerId");
    // Code that catches this as a std::exception reads the same text through what().
    EXPECT_EQ(std::string(fromReply.what()), fromReply.ToString());
    // These values share one name, so the text cannot tell them apart; code that must distinguish
    // them has to compare Error().
    for (GSError unnamed : {GSError::None, GSError::AlreadyLinkedToSameUser, GSError::InvalidCode,
                            GSError::UserOrEnvironmentError, GSError::FriendCodeGenerationFailed}) {
        EXPECT_EQ(ErrorToString(unnamed), "Unknown");
    }
    EXPECT_EQ(ErrorToString(GSError::ExternalAuthenticationFailed), "Authentication with external provider failed.");
}

TEST(GameSparksErrorsTest, OnlyErrorsOutsideTheUserOrEnvironmentAreLogged) {
    engine::testing::Harness harness;
    std::vector<std::string> errors;
    // The listener captures the local vector by reference, so it is removed before the test ends.
    // It keeps errors alone, which means a message logged at another level would not be counted
    // here.
    const int id = engine::Log::AddLogReceived([&](const std::string& text, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Error) errors.push_back(text);
    });
    GameSparksUtils::LogGameSparksError(GameSparksException("GetFriendCode", GSError::FriendCodeGenerationFailed));
    GameSparksUtils::LogGameSparksError(GameSparksException("LinkPlayer", GSError::InvalidCode));
    GameSparksUtils::LogGameSparksError(GameSparksException("AuthenticateDevice", GSError::NoConnection));
    // A null exception is not dereferenced; it produces an error message of its own, the second
    // one expected below.
    GameSparksUtils::LogGameSparksError(nullptr);
    engine::Log::RemoveLogReceived(id);
    // Four calls give two errors: the failed friend code and the null. InvalidCode and
    // NoConnection add none. The assertion stops the test here if the count differs, because the
    // next lines index the vector.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("GetFriendCode"), std::string::npos);
    EXPECT_EQ(errors[1], "Can't log a Game Sparks Exception if it's null");
}

TEST(GameSparksErrorsTest, ValidateNestsItsMessages) {
    // A schema can be a field of another schema; the inner one then checks the object stored under
    // that key.
    const GameSparksJsonSchema linkCode = GameSparksJsonSchema().Field<std::string>("Code").Field<std::int64_t>("ExpirationDateMillis");
    const GameSparksJsonSchema reply = GameSparksJsonSchema().Field("LinkCode", linkCode);
    GSData withoutCode;
    withoutCode.AddObject("LinkCode", GSData().AddNumber("ExpirationDateMillis", std::int64_t{5}));
    // The inner schema reports "{Code: not of type 'String'}" with its own braces, and the outer
    // one puts that inside "{LinkCode: {" and "}}", hence the doubled braces.
    EXPECT_EQ(reply.Validate(withoutCode), "{LinkCode: {{Code: not of type 'String'}}}");
    // When the nested object itself is absent, the report stops at its key and the inner rules add
    // nothing.
    EXPECT_EQ(reply.Validate(GSData()), "{LinkCode: not of type 'GSData'}");
    EXPECT_EQ(reply.Validate(nullptr), "data is null");

    // A path of two parts looks inside the object the first names.
    const GameSparksJsonSchema dotted = GameSparksJsonSchema().Field<std::int32_t>("MetaData.PlayerLevel");
    // A missing parent reads differently here than for a nested schema: "not an object" in place
    // of "not of type 'GSData'".
    EXPECT_EQ(dotted.Validate(GSData()), "{MetaData: not an object}");
    GSData wrongLevel;
    wrongLevel.AddObject("MetaData", GSData().AddString("PlayerLevel", "ten"));
    // A dotted path has no inner schema to add braces, so there is one pair fewer than in the
    // LinkCode message.
    EXPECT_EQ(dotted.Validate(wrongLevel), "{MetaData: {PlayerLevel: not of type 'Int32'}}");
    GSData good;
    // The number is added as a 64-bit value and still satisfies the std::int32_t rule. Success is
    // the empty string, so callers test the message for emptiness.
    good.AddObject("MetaData", GSData().AddNumber("PlayerLevel", std::int64_t{7}));
    EXPECT_EQ(dotted.Validate(good), "");

    // Items of a list of objects, counted from 0.
    const GameSparksJsonSchema list = GameSparksJsonSchema().List("Friends", GameSparksJsonSchema().Field<std::string>("Name"));
    GSData friends;
    // The first item is valid and the second has a boolean name, so the index in the message must
    // be 1.
    friends.AddObjectList("Friends", {GSData().AddString("Name", "Ada"), GSData().AddBoolean("Name", true)});
    EXPECT_EQ(list.Validate(friends), "{Friends[1]: {Name: not of type 'String'}}");

    // The first rule added reports first, and a replaced rule keeps its place.
    GameSparksJsonSchema ordered = GameSparksJsonSchema().Field<bool>("A").Field<bool>("B");
    ordered.Field<std::string>("A");
    // B is missing as well, but the message names A alone: validation ends at the first rule that
    // fails. The type in it is String, from the replacement, not the bool added first.
    EXPECT_EQ(ordered.Validate(GSData()), "{A: not of type 'String'}");

    // Building a schema with an unsupported type succeeds; the exception comes when it validates,
    // even against an empty object.
    const GameSparksJsonSchema unsupported = GameSparksJsonSchema().Field<char>("C");
    EXPECT_THROW(unsupported.Validate(GSData()), std::invalid_argument);
}

TEST(GameSparksErrorsTest, GetDateTimeOfAMissingKeyIsTheEpoch) {
    GSData data;
    // 86,400,000 milliseconds are 24 * 60 * 60 * 1000, one day, so "At" is 1970-01-02. "Text"
    // holds the same digits as a string and is not parsed, so a caller cannot tell a missing key,
    // a wrong type and a real 0 apart.
    data.AddNumber("At", std::int64_t{86'400'000}).AddString("Text", "86400000");
    EXPECT_EQ(GameSparksUtils::GetDateTime("Missing", data), DateTime::UnixEpoch);
    EXPECT_EQ(GameSparksUtils::GetDateTime("Text", data), DateTime::UnixEpoch);
    EXPECT_EQ(GameSparksUtils::GetDateTime("At", data), DateTime::UnixEpoch.AddMilliseconds(86'400'000));
}

TEST(GameSparksErrorsTest, EventAttributesKeepTheirOrderAndKinds) {
    // Declared before the instance and therefore destroyed after it; the fake client keeps a plain
    // pointer to the platform.
    KorGameSparksPlatform platform("device", "key", "secret");
    auto owned = std::make_unique<testing::FakeBackendClient>();
    // The pointer is taken before ownership moves into the instance and stays usable as long as
    // the instance keeps the client.
    testing::FakeBackendClient* client = owned.get();
    KorGameSparksInstance instance(std::move(owned));
    instance.Initialize(platform);

    LogEventRequest request(instance, "Custom");
    request.SetEventAttribute("Text", "t").SetEventAttribute("Minus", -1).SetEventAttribute("Object", GSData().AddString("k", "v"));
    std::vector<std::string> outcome;
    request.Send([&](const BackendResponse&) { outcome.push_back("success"); },
                 [&](const BackendResponse&) { outcome.push_back("error"); });
    // The second call sends nothing and its empty handlers do not replace the first ones. Index 1
    // below is therefore the link request.
    request.Send({}, {});  // sent once only
    ASSERT_EQ(client->sent.size(), 1u);
    const GSData& fields = client->sent[0].Request.Fields;
    EXPECT_EQ(client->sent[0].Request.Kind, "LogEventRequest");
    // Four fields: the event key, which comes first, and the three attributes in the order they
    // were set.
    ASSERT_EQ(fields.Count(), 4u);
    EXPECT_EQ(fields.BaseData()[0].Key, "eventKey");
    EXPECT_EQ(fields.GetString("eventKey"), "Custom");
    EXPECT_EQ(fields.BaseData()[1].Key, "Text");
    EXPECT_EQ(fields.BaseData()[2].Key, "Minus");
    // The attribute was set from an int but is stored as a 64-bit integer; std::get would throw if
    // the value held another alternative.
    EXPECT_EQ(std::get<std::int64_t>(fields.BaseData()[2].Data), -1);
    EXPECT_EQ(fields.BaseData()[3].Key, "Object");
    EXPECT_EQ(fields.GetGSData("Object")->GetString("k"), "v");

    RequestLinkAccounts link(instance, "ABC123");
    link.Send({}, {});
    // Comparing the whole JSON text checks the event key, the attribute and their order at once.
    EXPECT_EQ(client->sent[1].Request.Fields.JSON(), R"({"eventKey":"PlayerLinkingLinkAccounts","LinkCode":"ABC123"})");

    // Answer only queues the reply; the handlers run inside UpdateFromMainThread. The outcome then
    // holds one entry, so the success handler stayed silent.
    client->Answer(0, testing::ErrorReply("error", "timeout"));
    platform.UpdateFromMainThread();
    EXPECT_EQ(outcome, std::vector<std::string>{"error"});
    instance.Release({});
}

}  // namespace
}  // namespace kor
