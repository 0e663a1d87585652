// Option values by key: the read table, the write table and the keys that
// exist in one direction only.
#include <gtest/gtest.h>

#include <string>

#include "option/KyOption.h"

namespace {

// The writer's printed refusal, if any, with its result.
template <class Call>
std::string printed(Call call, bool& result)
{
    // The capture has to be open before the call and is collected after it. The printed text takes
    // the return value, so the call's own result leaves through the reference.
    testing::internal::CaptureStdout();
    result = call();
    return testing::internal::GetCapturedStdout();
}

// Absent counts answer in two ways, 0 for numberOfOtherJobOptions but -1 for numberOfVariables, so
// one value cannot test for absence. An unknown key also answers -1.
TEST(OptionNamedAccess, EmptyDocumentGivesTheDefaultsAndStaysEmpty)
{
    KyOption option;
    struct IntCase {
        const char* key;
        int expected;
    };
    // Only the first entry names its type; the element type of the list is deduced from it and the
    // bare braces are converted to it.
    for (const IntCase& c : {IntCase{"numberOfVariables", -1}, {"numberOfObjectives", -1}, {"numberOfConstraints", -1},
                             {"numberOfOtherJobOptions", 0}, {"numberOfOtherGeneralOptions", 0}, {"minCPUNumber", 0},
                             {"numberOfJobDependencies", 0}, {"numberOfProcessesToKill", 0},
                             {"numberOfOutputFilesToMove", 0}, {"numberOfInitVarValues", -1}, {"numberOfSOS", -1},
                             {"numberOfOtherVariableOptions", 0}, {"numberOfOtherObjectiveOptions", 0},
                             {"numberOfOtherConstraintOptions", -1}, {"numberOfSolverOptions", -1},
                             {"numberOfInitDualVarValues", -1}, {"noSuchKey", -1}, {"", -1}}) {
        EXPECT_EQ(c.expected, option.getOptionInt(c.key)) << c.key;
    }
    // The list mixes read keys with texts that are no read key: transportType is known to the
    // writer alone, and JobID differs from jobID in case. An empty answer therefore does not tell
    // an unset value from an unknown key.
    for (const char* key : {"jobID", "serviceURI", "contactTransportType", "maxTimeUnit", "serviceType",
                            "solverName", "transportType", "JobID", "noSuchKey"})
        EXPECT_EQ("", option.getOptionStr(key)) << key;
    for (const char* key : {"maxTime", "minDiskSpace", "minMemory", "minCPUSpeed", "minMemoryValue", "noSuchKey"})
        EXPECT_EQ(0.0, option.getOptionDbl(key)) << key;
    // Comparing with an untouched document checks that the reads above created nothing that
    // IsEqual can see.
    const KyOption empty;
    EXPECT_TRUE(option.IsEqual(&empty));
}

// Each write key stores what the read key (or keys) then give back.
TEST(OptionNamedAccess, WrittenValuesReadBack)
{
    // Two key columns are needed because a text may be written under one key and read under
    // another, as with locationType and instanceLocationType.
    struct TextCase {
        const char* writeKey;
        const char* value;
        const char* readKey;
    };
    // Values from a checked set, such as "agent" or "minute", must be members of it, or the setter
    // returns false.
    const TextCase texts[] = {
        {"serviceURI", "http://solver", "serviceURI"},
        {"serviceName", "ky", "serviceName"},
        {"instanceName", "afiro", "instanceName"},
        {"instanceLocation", "/data/afiro.kyil", "instanceLocation"},
        {"locationType", "http", "instanceLocationType"},
        {"jobID", "job42", "jobID"},
        {"solverName", "clp", "solverToInvoke"},
        {"solverToInvoke", "cbc", "solverToInvoke"},
        {"license", "free", "license"},
        {"userName", "me", "userName"},
        {"password", "secret", "password"},
        {"contact", "me@host", "contact"},
        {"transportType", "ftp", "contactTransportType"},
        {"minDiskSpaceUnit", "megabyte", "minDiskSpaceUnit"},
        {"minMemoryUnit", "gigabyte", "minMemoryUnit"},
        {"minCPUSpeedUnit", "gigahertz", "minCPUSpeedUnit"},
        {"serviceType", "agent", "serviceType"},
        {"maxTimeUnit", "minute", "maxTimeUnit"},
        {"requestedStartTime", "2025-01-01T00:00:00", "requestedStartTime"},
    };
    for (const TextCase& c : texts) {
        SCOPED_TRACE(c.writeKey);
        // A new document per row keeps an earlier value from answering: solverName and
        // solverToInvoke both read back through solverToInvoke.
        KyOption option;
        EXPECT_TRUE(option.setOptionStr(c.writeKey, c.value));
        EXPECT_EQ(c.value, option.getOptionStr(c.readKey));
    }
    struct NumberCase {
        const char* writeKey;
        const char* readKey;
    };
    // The three minimums are written with the suffix Value and read without it; maxTime uses one
    // key for both.
    for (const NumberCase& c : {NumberCase{"minDiskSpaceValue", "minDiskSpace"}, {"minMemoryValue", "minMemory"},
                                {"minCPUSpeedValue", "minCPUSpeed"}, {"maxTime", "maxTime"}}) {
        SCOPED_TRACE(c.writeKey);
        KyOption option;
        EXPECT_TRUE(option.setOptionDbl(c.writeKey, 512.0));
        EXPECT_EQ(512.0, option.getOptionDbl(c.readKey));
    }
    KyOption option;
    EXPECT_TRUE(option.setOptionInt("minCPUNumber", 6));
    EXPECT_EQ(6, option.getOptionInt("minCPUNumber"));
}

// Keys of one direction only, and refusals that are the setters' own.
TEST(OptionNamedAccess, AsymmetricKeysAndRefusals)
{
    KyOption option;
    // The result is not checked here, as the round trip above already asserts it. What counts is
    // that the write key reads back empty.
    option.setOptionStr("solverName", "clp");
    EXPECT_EQ("", option.getOptionStr("solverName"));
    option.setOptionStr("transportType", "ftp");
    EXPECT_EQ("", option.getOptionStr("transportType"));
    option.setOptionStr("locationType", "ftp");
    EXPECT_EQ("", option.getOptionStr("locationType"));
    // The text read under the other key shows that the write took place and that only the read key
    // was unknown.
    EXPECT_EQ("ftp", option.getOptionStr("instanceLocationType"));

    struct Refusal {
        const char* name;
        // A plain function pointer takes only lambdas without captures, so each row receives its
        // document as the argument.
        bool (*write)(KyOption&);
        const char* message;
    };
    // An unknown key is refused in silence. Among the values outside a set, the service type
    // prints a message and the location type does not.
    const Refusal refusals[] = {
        {"double under its read key", [](KyOption& o) { return o.setOptionDbl("minMemory", 512.0); }, ""},
        {"a count", [](KyOption& o) { return o.setOptionInt("numberOfVariables", 3); }, ""},
        {"unknown text key", [](KyOption& o) { return o.setOptionStr("contactTransportType", "ftp"); }, ""},
        {"key in another case", [](KyOption& o) { return o.setOptionStr("JobID", "x"); }, ""},
        {"service type outside the set", [](KyOption& o) { return o.setOptionStr("serviceType", "spy"); },
         "service type not recognized.\n"},
        {"location type outside the set", [](KyOption& o) { return o.setOptionStr("locationType", "global"); }, ""},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        KyOption target;
        // Starts as true, so the false expected below can only come from the call.
        bool result = true;
        EXPECT_EQ(r.message, printed([&] { return r.write(target); }, result));
        EXPECT_FALSE(result);
    }
    // With a real count of 5 in place, the refused write of 3 must also leave the stored value
    // alone.
    KyOption counted;
    counted.setNumberOfVariables(5);
    EXPECT_FALSE(counted.setOptionInt("numberOfVariables", 3));
    EXPECT_EQ(5, counted.getOptionInt("numberOfVariables"));
}

TEST(OptionNamedAccess, ReadsThroughPartlyPresentSections)
{
    KyOption option;
    // This creates the system section without a CPU number, so the query has to stop one level
    // further in than on an empty document.
    option.setMinDiskSpace(1.0);
    EXPECT_EQ(0, option.getOptionInt("minCPUNumber"));
    option.setServiceType("solver");
    EXPECT_EQ(0, option.getOptionInt("numberOfOtherServiceOptions"));
    // The optimization section now exists without constraints or objectives: the first still
    // counts -1 other options, the second 0.
    option.setNumberOfVariables(3);
    EXPECT_EQ(-1, option.getOptionInt("numberOfOtherConstraintOptions"));
    EXPECT_EQ(0, option.getOptionInt("numberOfOtherObjectiveOptions"));
    EXPECT_EQ(3, option.getOptionInt("numberOfVariables"));
    // Adding a constraint value creates the constraints element, which moves its count of other
    // options from -1 to 0.
    option.setAnotherInitConValue(0, 1.0);
    EXPECT_EQ(0, option.getOptionInt("numberOfOtherConstraintOptions"));
    EXPECT_EQ(1, option.getOptionInt("numberOfInitConValues"));
    option.setAnOtherJobOption("n", "v", "d");
    EXPECT_EQ(1, option.getOptionInt("numberOfOtherJobOptions"));
}

}  // namespace
