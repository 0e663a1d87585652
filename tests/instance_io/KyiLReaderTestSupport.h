#pragma once

#include "foundation/KyErrorClass.h"
#include "instance/KyInstance.h"
#include "instance_io/KyiLReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Helpers of the KyiL reader tests: documents inline, failures split into
// their reason and line number.
namespace kyiltest {

inline std::string document(const std::string& instanceData) {
    return "<kyil><instanceData>" + instanceData + "</instanceData></kyil>";
}

// The message of the ErrorClass that reading text raises, "" when it reads.
inline std::string failureOf(const std::string& text) {
    KyiLReader reader;
    try {
        reader.readKyiL(text);
    } catch (const ErrorClass& error) {
        return error.message;
    }
    return "";
}

// The reason of a parser failure: the text after "well formed: " up to the
// line break; the first line for other failures.
inline std::string reasonOf(const std::string& message) {
    const std::string lead = "Input is either not valid or well formed: ";
    std::size_t from = message.find(lead);
    from = from == std::string::npos ? 0 : from + lead.size();
    return message.substr(from, message.find('\n', from) - from);
}

inline int lineOf(const std::string& message) {
    const std::string lead = "See line number: ";
    const std::size_t at = message.find(lead);
    return at == std::string::npos ? -1 : std::stoi(message.substr(at + lead.size()));
}

// A failure expected from a document, with the line it must name.
struct FailureCase {
    const char* name;
    std::string text;
    std::string reason;
    int line;
};

inline void expectFailure(const FailureCase& c) {
    SCOPED_TRACE(c.name);
    const std::string message = failureOf(c.text);
    ASSERT_FALSE(message.empty()) << "the document was read";
    EXPECT_EQ(reasonOf(message), c.reason) << message;
    EXPECT_EQ(lineOf(message), c.line) << message;
}

// A reader that has read text, for the tests that look at the instance.
struct ReadDocument {
    std::unique_ptr<KyiLReader> reader = std::make_unique<KyiLReader>();
    KyInstance* instance = nullptr;

    explicit ReadDocument(const std::string& text) {
        try {
            instance = reader->readKyiL(text);
        } catch (const ErrorClass& error) {
            ADD_FAILURE() << error.message;
        }
    }
    InstanceData& data() const { return *instance->instanceData; }
};

} // namespace kyiltest
