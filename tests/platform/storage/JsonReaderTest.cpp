/*
 * Feeds texts to JsonReader::Parse and checks three outcomes: an ordinary document is read, a
 * refusal leaves its reason in the error string, and the depth and size limits hold. Nested builds
 * the deep inputs that the limit tests share. The extreme inputs must come back as refusals, since
 * an exhausted stack would take the whole test run down.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/storage/JsonReader.h"

namespace Orvane {
namespace {

// Nested(2, '[', ']', "7") gives [[7]], so levels counts the outer brackets only and whatever
// inner nests comes on top.
std::string Nested(int levels, char open, char close, const std::string& inner = "") {
    return std::string(levels, open) + inner + std::string(levels, close);
}

TEST(JsonReader, ReadsOrdinaryDocuments) {
    std::string error;
    auto doc = JsonReader::Parse(R"({"a":[1,{"b":"c"}],"d":2.5,"e":null})", &error);
    ASSERT_TRUE(doc) << error;
    EXPECT_EQ((*doc)["a"][1]["b"], "c");
    EXPECT_EQ((*doc)["d"], 2.5);
    auto ordered = JsonReader::Parse<nlohmann::ordered_json>(R"({"z":1,"a":2})");
    ASSERT_TRUE(ordered);
    EXPECT_EQ(ordered->begin().key(), "z");
}

TEST(JsonReader, RefusalsSayWhy) {
    struct Case {
        const char* name;
        std::string text;
        JsonReader::Limits limits;
        const char* reason;
    };
    // The object case puts five arrays around three objects, 8 levels against a bound of 7. The
    // size case is 1025 blanks plus two braces, 1027 bytes, and would parse if the cap did not
    // stop it.
    const Case cases[] = {
        {"syntax", "{\"a\":", {}, "is not valid JSON"},
        {"trailing text", "{} x", {}, "is not valid JSON"},
        {"invalid UTF-8", "{\"a\":\"\xff\"}", {}, "is not valid JSON"},
        {"empty", "", {}, "is not valid JSON"},
        {"arrays past the bound", Nested(33, '[', ']'), {}, "nests deeper than 32 levels"},
        {"objects past the bound", Nested(5, '[', ']', R"({"a":{"b":{}}})"), {1024, 7}, "nests deeper than 7 levels"},
        {"over the size cap", std::string(1025, ' ') + "{}", {1026, 32}, "is 1027 bytes, more than the 1026"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(JsonReader::Parse(c.text, &error, c.limits)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

TEST(JsonReader, DepthAtTheBoundIsRead) {
    auto doc = JsonReader::Parse(Nested(32, '[', ']', "7"));
    ASSERT_TRUE(doc);
    const nlohmann::json* at = &*doc;
    for (int i = 0; i < 32; ++i)
        at = &(*at)[0];
    EXPECT_EQ(*at, 7);
}

TEST(JsonReader, HugeNestingStopsEarlyWithoutCrashing) {
    // Deep enough to overflow the stack of any recursive walk (copy, dump, compare).
    for (char open : {'[', '{'}) {
        std::string text;
        if (open == '[') {
            text = Nested(200000, '[', ']');
        } else {
            for (int i = 0; i < 200000; ++i)
                text += "{\"a\":";
            text += "1" + std::string(200000, '}');
        }
        std::string error;
        EXPECT_FALSE(JsonReader::Parse(text, &error));
        EXPECT_NE(error.find("nests deeper"), std::string::npos) << error;
    }
}

TEST(JsonReader, SixtyFourMegabytesAreRefusedBeforeParsing) {
    // Blanks between brackets are a valid empty array, so only the size cap can refuse this text.
    std::string big(64u << 20, ' ');
    big.front() = '[';
    big.back() = ']';
    std::string error;
    EXPECT_FALSE(JsonReader::Parse(big, &error, JsonReader::Caps::Catalog));
    EXPECT_NE(error.find("more than the"), std::string::npos);
}

} // namespace
} // namespace Orvane
