// Read -> write -> read: the written text reads back into an instance equal
// to the one it was written from, for hand-made documents and for the
// sample MPS models, in every combination of the writer's two flags.
#include "support/KyXmlQuery.h"

#include "foundation/KyErrorClass.h"
#include "instance/KyInstance.h"
#include "instance_io/KyiLReader.h"
#include "instance_io/KyiLWriter.h"
#include "instance_io/Kymps2kyil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct Flags {
    bool addWhiteSpace;
    bool writeBase64;
};
const Flags kFlagSets[] = {{false, false}, {true, false}, {false, true}, {true, true}};

std::string write(const KyInstance* instance, const Flags& flags)
{
    KyiLWriter writer;
    writer.addWhiteSpace = flags.addWhiteSpace;
    writer.writeBase64 = flags.writeBase64;
    return writer.writeKyiL(instance);
}

// "" for equal texts, else the first position where they differ with a
// little of each text from there.
std::string textDifference(const std::string& a, const std::string& b)
{
    if (a == b) return "";
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    return "at " + std::to_string(at) + ": " + a.substr(at, 60) + " | " + b.substr(at, 60);
}

std::string flagsName(const Flags& flags)
{
    return std::string(flags.addWhiteSpace ? "line breaks" : "no line breaks") +
           (flags.writeBase64 ? ", Base64" : ", el lists");
}

// The instances' comparison, its trace lines kept out of the test's output.
bool equalInstances(const KyInstance* a, const KyInstance* b)
{
    testing::internal::CaptureStdout();
    const bool equal = a->IsEqual(b);
    testing::internal::GetCapturedStdout();
    return equal;
}

// Writes original, reads the text back, and expects an equal instance and,
// written again, the same text (which also holds what the comparison leaves
// out: the time domain and the numbers and indexes inside expressions). The
// text is well-formed XML whatever the stored texts hold.
void expectRoundTrip(const KyInstance* original)
{
    for (const Flags& flags : kFlagSets) {
        SCOPED_TRACE(flagsName(flags));
        const std::string text = write(original, flags);
        EXPECT_TRUE(XmlQuery(text).wellFormed()) << text;
        KyiLReader reader;
        const KyInstance* copy = nullptr;
        try {
            copy = reader.readKyiL(text);
        } catch (const ErrorClass& error) {
            ADD_FAILURE() << error.message;
            continue;
        }
        EXPECT_TRUE(equalInstances(original, copy));
        EXPECT_EQ("", textDifference(text, write(copy, flags)));
    }
}

// Every bulk section in its various forms: all variable types, infinite and
// NaN bounds, mult, names holding quotes and markup characters, objectives
// with and without weight (NaN stays NaN, 1 stays 1), coefficients under
// mult, and a header with line breaks.
const char* const kBulkDocument = R"kyil(<?xml version="1.0"?>
<kyil>
<instanceHeader><name>round &amp; trip</name><source>line one
line two</source><description>a < b</description><fileCreator>me</fileCreator><licence>free</licence></instanceHeader>
<instanceData>
<variables numberOfVariables="9">
<var name="x" type="C" lb="-INF" ub="INF"/>
<var name='say "hi"' type="B"/>
<var name="it's" type="I" lb="-3" ub="7"/>
<var type="D" lb="1.5" ub="2.5"/>
<var type="J" lb="nan"/>
<var type="S" mult="2"/>
<var lb="1e-300" ub="1e300" mult="2"/>
</variables>
<objectives numberOfObjectives="4">
<obj maxOrMin="max" constant="2.5" weight="1" name="profit" numberOfObjCoef="2"><coef idx="0">1</coef><coef idx="8">-0.1</coef></obj>
<obj numberOfObjCoef="0"/>
<obj weight="0.25" numberOfObjCoef="1" mult="2"><coef idx="3">NaN</coef></obj>
</objectives>
<constraints numberOfConstraints="5">
<con name="c0" constant="1" lb="0" ub="0"/>
<con lb="-1e999"/>
<con ub="4" mult="2"/>
<con name="last" lb="-INF" ub="INF"/>
</constraints>
<linearConstraintCoefficients numberOfValues="6">
<start><el>0</el><el mult="3" incr="2">1</el><el mult="6">6</el></start>
<rowIdx><el mult="3" incr="1">0</el><el mult="3">4</el></rowIdx>
<value><el mult="2">1.5</el><el>-INF</el><el>1e-310</el><el>3</el><el>NaN</el></value>
</linearConstraintCoefficients>
</instanceData>
</kyil>)kyil";

// Row-major storage given as Base64 (starts 0 2 3, columns 1 0 1, values
// 1 2 3), a quadratic section, and one expression per node kind.
const char* const kNonlinearDocument = R"kyil(<kyil>
<instanceData>
<variables numberOfVariables="2"><var mult="2"/></variables>
<objectives numberOfObjectives="1"><obj numberOfObjCoef="1"><coef idx="1">1</coef></obj></objectives>
<constraints numberOfConstraints="2"><con ub="10" mult="2"/></constraints>
<linearConstraintCoefficients numberOfValues="3">
<start><base64BinaryData sizeOf="4">AAAAAAIAAAADAAAA</base64BinaryData></start>
<colIdx><base64BinaryData sizeOf="4">AQAAAAAAAAABAAAA</base64BinaryData></colIdx>
<value><base64BinaryData sizeOf="8">AAAAAAAA8D8AAAAAAAAAQAAAAAAAAAhA</base64BinaryData></value>
</linearConstraintCoefficients>
<quadraticCoefficients numberOfQuadraticTerms="3">
<qTerm idx="-1" idxOne="0" idxTwo="1" coef="2.5"/>
<qTerm idx="0" idxOne="1" idxTwo="1"/>
<qTerm idx="1" idxOne="0" idxTwo="0" coef="-1E-3"></qTerm>
</quadraticCoefficients>
<nonlinearExpressions numberOfNonlinearExpressions="5">
<nl idx="-1"><plus><sum><variable idx="0" coef="2"/><number value="1.5" type="real" id="a"/><PI/></sum><minus><negate><E/></negate><times><variable idx="1"/><number value="-INF"/></times></minus></plus></nl>
<nl idx="0"><divide><power><variable idx="0"/><number value="3"/></power><product><abs><variable idx="1"/></abs><square><variable idx="0"/></square><squareRoot><variable idx="1" coef="0.5"/></squareRoot></product></divide></nl>
<nl idx="1"><max><ln><variable idx="0"/></ln><exp><number value="1.e-5"/></exp><sin><variable idx="1"/></sin></max></nl>
<nl idx="1"><min><cos><variable idx="0"/></cos><erf><number value=".5" type="int"/></erf></min></nl>
<nl idx="0"><if><allDiff><variable idx="0"/><variable idx="1"/></allDiff><variable idx="1" coef="3"><sum><number value="1e400" type='say "two"'/></sum></variable><number value="0"/></if></nl>
</nonlinearExpressions>
</instanceData>
</kyil>)kyil";

// Stages given as runs and as lists, then a time interval.
const char* const kStagesDocument = R"kyil(<kyil>
<instanceData>
<variables numberOfVariables="4"><var mult="4"/></variables>
<objectives numberOfObjectives="2"><obj numberOfObjCoef="0" mult="2"/></objectives>
<constraints numberOfConstraints="2"><con ub="1" mult="2"/></constraints>
<timeDomain><stages numberOfStages="2">
<stage name="first"><variables numberOfVariables="2" startIdx="0"/><constraints numberOfConstraints="1" startIdx="0"/><objectives numberOfObjectives="1" startIdx="-1"/></stage>
<stage><variables numberOfVariables="2"><var idx="2"/><var idx="3"/></variables><constraints numberOfConstraints="1"><con idx="1"/></constraints><objectives numberOfObjectives="1"><obj idx="-2"/></objectives></stage>
</stages></timeDomain>
</instanceData>
</kyil>)kyil";

const char* const kIntervalDocument = R"kyil(<kyil>
<instanceData>
<variables numberOfVariables="1"><var/></variables>
<timeDomain><interval start="1.5" horizon="10.5"/></timeDomain>
</instanceData>
</kyil>)kyil";

TEST(KyiLRoundTrip, HandMadeDocumentsReadBackEqual)
{
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"bulk sections", kBulkDocument},
        {"nonlinear and quadratic sections", kNonlinearDocument},
        {"time domain stages", kStagesDocument},
        {"time domain interval", kIntervalDocument},
        {"empty instance data", "<kyil><instanceData/></kyil>"},
        {"binary without an upper bound",
         "<kyil><instanceData><variables numberOfVariables=\"2\"><var type=\"B\" ub=\"INF\"/><var type=\"B\"/>"
         "</variables></instanceData></kyil>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KyiLReader reader;
        try {
            expectRoundTrip(reader.readKyiL(c.text));
        } catch (const ErrorClass& error) {
            ADD_FAILURE() << error.message;
        }
    }
}

// A changed field of each section makes the read-back copy unequal.
TEST(KyiLRoundTrip, ChangedCopyIsUnequal)
{
    struct Case {
        const char* name;
        const char* text;
        void (*change)(InstanceData&);
    };
    const Case cases[] = {
        {"variable", kBulkDocument, [](InstanceData& d) { d.variables->var[3]->ub = 2.75; }},
        {"objective", kBulkDocument, [](InstanceData& d) { d.objectives->obj[2]->weight = 0.5; }},
        {"objective coefficient", kBulkDocument, [](InstanceData& d) { d.objectives->obj[0]->coef[1]->idx = 7; }},
        {"constraint", kBulkDocument, [](InstanceData& d) { d.constraints->con[3]->name = "c3"; }},
        {"matrix value", kBulkDocument, [](InstanceData& d) { d.linearConstraintCoefficients->value->el[5] = 0; }},
        {"matrix start", kBulkDocument, [](InstanceData& d) { d.linearConstraintCoefficients->start->el[9] = 5; }},
        {"matrix column", kNonlinearDocument, [](InstanceData& d) { d.linearConstraintCoefficients->colIdx->el[0] = 0; }},
        {"quadratic term", kNonlinearDocument, [](InstanceData& d) { d.quadraticCoefficients->qTerm[2]->idxTwo = 1; }},
        {"expression row", kNonlinearDocument, [](InstanceData& d) { d.nonlinearExpressions->nl[4]->idx = 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KyiLReader first, second;
        const KyInstance* original = first.readKyiL(c.text);
        KyInstance* copy = second.readKyiL(write(original, kFlagSets[0]));
        ASSERT_TRUE(equalInstances(original, copy));
        c.change(*copy->instanceData);
        EXPECT_FALSE(equalInstances(original, copy));
    }
}

// What the converter built, written and read back: the same instance.
TEST(KyiLRoundTrip, SampleModelsReadBackEqual)
{
    for (const char* model : {"afiro.mps", "brandy.mps", "e226.mps", "exmip1.mps", "finnis.mps", "lseu.mps",
                              "p0033.mps", "p0201.mps", "p0548.mps"}) {
        SCOPED_TRACE(model);
        Kymps2kyil converter(std::string(KY_SAMPLE_DIR) + "/" + model);
        converter.createKyInstance();
        expectRoundTrip(converter.instance);
    }
}

}  // namespace
