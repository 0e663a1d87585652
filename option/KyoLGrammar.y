/* Grammar of KyoL option documents. The actions store what they read in the
   option document through its setters and appenders; every refusal goes
   through kyolerror, which throws, so the read stops at the first one. */

%code requires {
#include "option/KyParsekyol.h"
}

%code {
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "foundation/KyBase64.h"
#include "foundation/KyErrorClass.h"
#include "foundation/KyGeneral.h"
#include "option/KyOption.h"
#include "option/KyoLParserData.h"
#include "option/KygLParserData.h"

int kyollex(KYOLSTYPE* value, KYOLLTYPE* location, void* scanner);

namespace {

/* The scanner handle lives in the parser data. */
int nextToken(KYOLSTYPE* value, KYOLLTYPE* location, KyoLParserData* parserData)
{
    return kyollex(value, location, parserData->scanner);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

enum TargetObject { variablesTarget = 1, objectivesTarget = 2, constraintsTarget = 3 };

/* The other options of the four sections that hold an otherOptions list. */
enum OtherSection { generalSection, systemSection, serviceSection, jobSection };

struct SectionOthers {
    const char* onceText;
    bool (KyOption::*append)(const std::string&, const std::string&, const std::string&);
    const char* failure;
};

const SectionOthers kSectionOthers[] = {
    {"only one <general> <other> element allowed", &KyOption::setAnOtherGeneralOption,
     "setOtherGeneralOption failed"},
    {"only one <system> <other> element allowed", &KyOption::setAnOtherSystemOption,
     "setOtherSystemOption failed"},
    {"only one <service> <other> element allowed", &KyOption::setAnOtherServiceOption,
     "setOtherServiceOption failed"},
    {"only one <job> <other> element allowed", &KyOption::setAnOtherJobOption, "setOtherJobOption failed"},
};

/* The job's lists of texts. */
struct TextList {
    const char* onceText;
    const char* negativeText;
    const char* tooMany;
    const char* tooFew;
    bool (KyOption::*set)(int, const std::string*);
    const char* failure;
};

enum TextListKind {
    dependenciesList, requiredDirectoriesList, requiredFilesList, directoriesToMakeList, filesToMakeList,
    filesToDeleteList, directoriesToDeleteList, processesToKillList
};

const TextList kTextLists[] = {
    {"only one <dependencies> element allowed", "Number of job IDs cannot be negative",
     "too many job IDs in <dependencies> element", "too few job IDs in <dependencies> element",
     &KyOption::setJobDependencies, "set <job> <dependencies> failed"},
    {"only one <requiredDirectories> element allowed", "Number of paths cannot be negative",
     "too many paths in <requiredDirectories> element", "too few paths in <requiredDirectories> element",
     &KyOption::setRequiredDirectories, "set <requiredDirectories> failed"},
    {"only one <requiredFiles> element allowed", "Number of paths cannot be negative",
     "too many paths in <requiredFiles> element", "too few paths in <requiredFiles> element",
     &KyOption::setRequiredFiles, "set <requiredFiles> failed"},
    {"only one <directoriesToMake> element allowed", "Number of paths cannot be negative",
     "too many paths in <directoriesToMake> element", "too few paths in <directoriesToMake> element",
     &KyOption::setDirectoriesToMake, "set <directoriesToMake> failed"},
    {"only one <filesToMake> element allowed", "Number of paths cannot be negative",
     "too many paths in <filesToMake> element", "too few paths in <filesToMake> element",
     &KyOption::setFilesToMake, "set <filesToMake> failed"},
    {"only one <filesToDelete> element allowed", "Number of paths cannot be negative",
     "too many paths in <filesToDelete> element", "too few paths in <filesToDelete> element",
     &KyOption::setFilesToDelete, "set <filesToDelete> failed"},
    {"only one <directoriesToDelete> element allowed", "Number of paths cannot be negative",
     "too many paths in <directoriesToDelete> element", "too few paths in <directoriesToDelete> element",
     &KyOption::setDirectoriesToDelete, "set <directoriesToDelete> failed"},
    {"only one <processesToKill> element allowed", "Number of process IDs cannot be negative",
     "too many process IDs in <processesToKill> element", "too few process IDs in <processesToKill> element",
     &KyOption::setProcessesToKill, "set <processesToKill> failed"},
};

/* The job's path-pair lists, by the model's list code (1 to 4). */
struct PathPairList {
    const char* onceText;
    const char* tooFew;
    const char* failure;
};

const PathPairList kPathPairLists[] = {
    {"only one <inputDirectoriesToMove> element allowed",
     "too few path pairs in <inputDirectoriesToMove> element", "set <inputDirectoriesToMove> failed"},
    {"only one <inputFilesToMove> element allowed", "too few path pairs in <inputFilesToMove> element",
     "set <inputFilesToMove> failed"},
    {"only one <outputFilesToMove> element allowed", "too few path pairs in <outputFilesToMove> element",
     "set <outputFilesToMove> failed"},
    {"only one <outputDirectoriesToMove> element allowed",
     "too few path pairs in <outputDirectoriesToMove> element", "set <outputDirectoriesToMove> failed"},
};

/* Failure texts of the initial basis lists, by target object and status. */
const char* const kBasisFailures[3][6] = {
    {"set variables basic failed", "set variables atLower failed", "set variables atUpper failed",
     "set variables isFree failed", "set variables superbasic failed", "set variables unknown failed"},
    {"set objectives basic failed", "set objectives atLower failed", "set objectives atUpper failed",
     "set objectives isFree failed", "set objectives superbasic failed", "set objectives unknown failed"},
    {"set slacks basic failed", "set slacks atLower failed", "set slacks atUpper failed",
     "set slacks isFree failed", "set slacks superbasic failed", "set slacks unknown failed"},
};

/* The three records of a read and the checks that the actions share. */
struct Parse {
    KyOption* option;
    KyoLParserData* data;
    KygLParserData* gl;

    [[noreturn]] void refuse(const char* message) const { kyolerror(nullptr, option, data, gl, message); }

    void require(bool condition, const char* message) const
    {
        if (!condition) refuse(message);
    }

    /* An attribute or a child that may stand only once. */
    void once(bool& mark, const char* message) const
    {
        if (mark) refuse(message);
        mark = true;
    }

    void onceChild(int startToken, const char* message) const
    {
        if (!data->childrenSeen.insert(startToken).second) refuse(message);
    }

    /* A count that sizes what the parser or the model allocates: refused
       when negative, and when the rest of the text could not hold that many
       entries, before anything is allocated. All such counts of a read
       together may not exceed the length of the text either, so that a
       short text cannot make many lists of default entries. */
    void checkCount(int n, const char* negativeText) const
    {
        if (n < 0) refuse(negativeText);
        checkRoom(n);
    }

    void checkRoom(int n) const
    {
        const std::size_t entries = static_cast<std::size_t>(n);
        if (entries > data->textLength - data->scannedLength || entries > data->entryBudget)
            refuse("count exceeds what the rest of the document can hold");
        data->entryBudget -= entries;
    }

    void beginSection(int otherSection) const
    {
        data->childrenSeen.clear();
        data->otherSection = otherSection;
        data->atRootContent = false;
    }

    /* Index checks, made when idx is read. */
    void checkIndex(int idx) const
    {
        const OptimizationOption* opt = option->optimization;
        switch (data->targetObject) {
        case variablesTarget:
            require(idx >= 0, "variable index must be nonnegative");
            require(opt->numberOfVariables < 0 || idx < opt->numberOfVariables,
                    "variable index exceeds upper limit");
            break;
        case objectivesTarget:
            require(idx < 0, "objective index must be negative");
            require(opt->numberOfObjectives < 0 || idx >= -opt->numberOfObjectives,
                    "objective index exceeds limit");
            break;
        default:
            require(idx >= 0, "constraint index must be nonnegative");
            require(opt->numberOfConstraints < 0 || idx < opt->numberOfConstraints,
                    "constraint index exceeds upper limit");
        }
    }

    /* ---- counted lists of entries (initial values, weights, SOS members) */
    void beginEntries(int n, const char* negativeText) const
    {
        checkCount(n, negativeText);
        data->listCount = n;
        data->listFilled = 0;
        data->indexes.assign(static_cast<std::size_t>(n), 0);
        data->values.assign(static_cast<std::size_t>(n), kNaN);
        data->lowerValues.assign(static_cast<std::size_t>(n), 0.0);
        data->upperValues.assign(static_cast<std::size_t>(n), 0.0);
        data->texts.assign(static_cast<std::size_t>(n), std::string());
    }

    void entryStart(const char* moreText, int defaultIdx) const
    {
        require(data->listFilled < data->listCount, moreText);
        data->clearAttributes();
        data->idx = defaultIdx;
    }

    void requireIdx(const char* message) const { require(data->idxSeen, message); }

    void atLeastOne(const char* message) const { require(data->listCount == 0, message); }

    void noFewer(const char* message) const { require(data->listFilled >= data->listCount, message); }

    std::size_t place() const { return static_cast<std::size_t>(data->listFilled); }

    void releaseEntries() const { data->releaseWorkArrays(); }

    /* ---- the job's text lists */
    void beginTextList(int kind, int startToken) const
    {
        onceChild(startToken, kTextLists[kind].onceText);
        data->textList = kind;
    }

    void textListCount(int n) const
    {
        checkCount(n, kTextLists[data->textList].negativeText);
        data->listCount = n;
        data->listFilled = 0;
        data->texts.assign(static_cast<std::size_t>(n), std::string());
    }

    void textEntryStart() const { require(data->listFilled < data->listCount, kTextLists[data->textList].tooMany); }

    void itemStart() const { require(data->listFilled < data->listCount, "more <item> elements than specified"); }

    void textEntry(const char* text) const { data->texts[place()] = text; ++data->listFilled; }

    void textListFull() const { noFewer(kTextLists[data->textList].tooFew); }

    void finishTextList() const
    {
        const TextList& list = kTextLists[data->textList];
        require((option->*list.set)(data->listCount, data->texts.data()), list.failure);
        releaseEntries();
    }

    /* ---- the job's path-pair lists */
    void beginPathPairs(int object, int startToken) const
    {
        onceChild(startToken, kPathPairLists[object - 1].onceText);
        data->pathPairList = object;
    }

    void pathPairCount(int n) const
    {
        checkCount(n, "Number of path pairs cannot be negative");
        data->listCount = n;
        data->listFilled = 0;
        data->fromPaths.assign(static_cast<std::size_t>(n), std::string());
        data->toPaths.assign(static_cast<std::size_t>(n), std::string());
        data->makeCopies.reset(new bool[static_cast<std::size_t>(n)]());
    }

    void pathPairStart() const
    {
        require(data->listFilled < data->listCount, "too many path pairs");
        data->clearAttributes();
    }

    void pathPairComplete() const
    {
        require(data->fromSeen, "\"from\" attribute must be present");
        require(data->toSeen, "\"to\" attribute must be present");
        ++data->listFilled;
    }

    void finishPathPairs() const
    {
        const int object = data->pathPairList;
        require(option->setPathPairs(object, data->fromPaths.data(), data->toPaths.data(), data->makeCopies.get(),
                                     data->listCount),
                kPathPairLists[object - 1].failure);
        releaseEntries();
    }

    /* ---- the other options of general, system, service and job */
    void otherOptionsCount(int n) const
    {
        require(n >= 0, "number of other options cannot be negative");
        data->otherOptionsExpected = n;
        data->otherOptionsSeen = 0;
    }

    void otherOptionsNone() const { require(data->otherOptionsExpected == 0, "expected at least one <other> element"); }

    void sectionOtherStart() const
    {
        require(data->otherOptionsSeen < data->otherOptionsExpected, "more <other> elements than specified");
        data->clearAttributes();
    }

    void sectionOtherComplete() const
    {
        ++data->otherOptionsSeen;
        const SectionOthers& section = kSectionOthers[data->otherSection];
        require((option->*section.append)(data->name, data->value, data->description), section.failure);
    }

    /* ---- the other options of variables, objectives and constraints */
    void sectionOtherOptionCount(int n) const
    {
        checkRoom(n);
        data->otherOptionCount = n;
        data->otherCounter = 0;
    }

    void optimizationOtherStart(const char* moreText) const
    {
        require(data->otherCounter < data->otherOptionCount, moreText);
        data->clearAttributes();
        data->otherEntryCount = 0;
        data->otherEntriesSeen = 0;
        data->numberOfEnumerations = 0;
        data->enumerationsSeen = 0;
    }

    void otherEntryCount(int n, const char* onceText, const char* negativeText) const
    {
        once(data->entryCountSeen, onceText);
        checkCount(n, negativeText);
        data->otherEntryCount = n;
        data->otherEntriesSeen = 0;
    }

    void otherEnumerationCount(int n) const
    {
        once(data->numberOfEnumerationsSeen, "numberOfEnumerations attribute previously set");
        checkCount(n, "number of <enumeration> elements cannot be negative");
        data->numberOfEnumerations = n;
        data->enumerationsSeen = 0;
    }

    void optimizationOtherAttributesDone() const
    {
        require(data->nameSeen, "<other> element requires name attribute");
        const int i = data->otherCounter;
        const int count = data->otherEntryCount;
        const int enums = data->numberOfEnumerations;
        bool stored = false;
        switch (data->targetObject) {
        case variablesTarget:
            stored = option->setOtherVariableOptionAttributes(i, count, enums, data->name, data->value, data->solver,
                                                              data->category, data->type, data->description);
            break;
        case objectivesTarget:
            stored = option->setOtherObjectiveOptionAttributes(i, count, enums, data->name, data->value, data->solver,
                                                               data->category, data->type, data->description);
            break;
        default:
            stored = option->setOtherConstraintOptionAttributes(i, count, enums, data->name, data->value,
                                                                data->solver, data->category, data->type,
                                                                data->description);
        }
        require(stored, "<other> element could not be initialed");
    }

    void otherEntryStart(const char* moreText, int defaultIdx) const
    {
        require(data->otherEntriesSeen < data->otherEntryCount, moreText);
        data->clearAttributes();
        data->idx = defaultIdx;
    }

    void otherEntryComplete() const
    {
        const int i = data->otherCounter;
        const int j = data->otherEntriesSeen;
        switch (data->targetObject) {
        case variablesTarget:
            require(option->setOtherVariableOptionVar(i, j, data->idx, data->value, data->lbValue, data->ubValue),
                    "set other variable option <var> element failed");
            break;
        case objectivesTarget:
            require(option->setOtherObjectiveOptionObj(i, j, data->idx, data->value, data->lbValue, data->ubValue),
                    "set other objective option <obj> element failed");
            break;
        default:
            require(option->setOtherConstraintOptionCon(i, j, data->idx, data->value, data->lbValue, data->ubValue),
                    "set other constraint option <con> element failed");
        }
        ++data->otherEntriesSeen;
    }

    void enumerationStart() const
    {
        require(data->enumerationsSeen < data->numberOfEnumerations, "more <enumeration> elements than specified");
        data->clearAttributes();
        gl->numberOfElSeen = false;
    }

    void enumerationAttributesDone() const
    {
        require(gl->numberOfElSeen, "<other> element enumeration requires numberOfEl attribute");
        require(data->valueSeen, "<other> element enumeration requires value attribute");
    }

    void enumerationComplete() const
    {
        require(option->setOtherOptionEnumeration(data->targetObject, data->otherCounter, data->enumerationsSeen,
                                                  gl->numberOfEl, data->value, data->description, gl->el.data()),
                "set <other> option enumeration failed");
        gl->releaseList();
        ++data->enumerationsSeen;
    }

    /* ---- integer lists: el elements or base64BinaryData. The count
       allocates nothing: a short text may hold a long list (an el with
       mult), so the list grows with what its elements hold. */
    void beginIntList(int n) const
    {
        require(n >= 0, "number of <el> cannot be negative");
        gl->numberOfEl = n;
        gl->el.clear();
        gl->filled = 0;
        gl->elGate = GrowthGate(3 * sizeof(int));
    }

    void elStart() const
    {
        gl->multSeen = false;
        gl->incrSeen = false;
        gl->mult = 1;
        gl->incr = 0;
    }

    /* mult values v, v+incr, ... in two's-complement arithmetic, as the
       writer computed the steps. */
    void storeEl(int v) const
    {
        require(gl->mult <= gl->numberOfEl - gl->filled, "more data elements than specified");
        gl->elGate.admit(static_cast<std::size_t>(gl->filled) + static_cast<std::size_t>(gl->mult));
        std::uint32_t next = static_cast<std::uint32_t>(v);
        for (int k = 0; k < gl->mult; ++k) {
            gl->el.push_back(static_cast<std::int32_t>(next));
            next += static_cast<std::uint32_t>(gl->incr);
        }
        gl->filled += gl->mult;
    }

    void intListFull() const { require(gl->filled >= gl->numberOfEl, "fewer data elements than specified"); }

    void base64Expected() const { require(gl->numberOfEl == 0, "base 64 data expected"); }

    void storeBase64(const char* text) const
    {
        require(gl->sizeOf == 4, "base 64 encoded with a size of int different than on this machine");
        std::string encoded(text);
        while (!encoded.empty() && (encoded.back() == ' ' || encoded.back() == '\t' || encoded.back() == '\r'
                                    || encoded.back() == '\n'))
            encoded.pop_back();
        const std::string bytes = Base64::decodeb64(encoded.c_str());
        require(bytes.size() / 4 == static_cast<std::size_t>(gl->numberOfEl),
                "base 64 data length does not match numberOfEl");
        gl->el.assign(bytes.size() / 4, 0);
        for (std::size_t i = 0; i < bytes.size() / 4; ++i) {
            std::uint32_t word = 0;
            for (std::size_t b = 0; b < 4; ++b)
                word |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[4 * i + b])) << (8 * b);
            gl->el[i] = static_cast<std::int32_t>(word);
        }
        gl->filled = gl->numberOfEl;
    }

    /* ---- initial basis */
    void beginBasis(BasisStatus*& slot) const
    {
        delete slot;
        slot = new BasisStatus();
    }

    void basisList(int status) const
    {
        require(option->setInitBasisStatus(data->targetObject, status, gl->el.data(), gl->numberOfEl),
                kBasisFailures[data->targetObject - 1][status - 1]);
        gl->releaseList();
    }

    /* ---- numbers written as attribute text */
    double numericText(const std::string& text) const
    {
        return kyolStrtod(text.c_str(), nullptr);
    }

    void requireNumber(const char* text) const
    {
        require(*text != '\0', "expected an integer or floating point value");
    }
};

}  // namespace

#undef yylex
#define yylex nextToken

#define PARSE (Parse{kyoption, parserData, kyglData})
}

%define api.pure full
%define api.prefix {kyol}
%define api.value.type {KyoLToken}
%locations
%expect 0
%parse-param {KyOption* kyoption} {KyoLParserData* parserData} {KygLParserData* kyglData}
%lex-param {KyoLParserData* parserData}

%token QUOTE TWOQUOTES GREATERTHAN ENDOFELEMENT
%token <ival> INTEGER
%token <dval> DOUBLE
%token <sval> ELEMENTTEXT ATTRIBUTETEXT ITEMTEXT
%token KYOLATTRIBUTETEXT KYOLSTARTTAG KYOLSTART KYOLEND

%token OPTIONHEADERSTART OPTIONHEADEREND GENERALSTART GENERALEND SYSTEMSTART SYSTEMEND
%token SERVICESTART SERVICEEND JOBSTART JOBEND OPTIMIZATIONSTART OPTIMIZATIONEND
%token SERVICEURISTART SERVICEURIEND SERVICENAMESTART SERVICENAMEEND INSTANCENAMESTART INSTANCENAMEEND
%token INSTANCELOCATIONSTART INSTANCELOCATIONEND JOBIDSTART JOBIDEND SOLVERTOINVOKESTART SOLVERTOINVOKEEND
%token LICENSESTART LICENSEEND USERNAMESTART USERNAMEEND PASSWORDSTART PASSWORDEND CONTACTSTART CONTACTEND
%token OTHEROPTIONSSTART OTHEROPTIONSEND OTHERSTART OTHEREND
%token MINDISKSPACESTART MINDISKSPACEEND MINMEMORYSIZESTART MINMEMORYSIZEEND
%token MINCPUSPEEDSTART MINCPUSPEEDEND MINCPUNUMBERSTART MINCPUNUMBEREND
%token BASE64BINARYDATASTART BASE64BINARYDATAEND ELSTART ELEND TYPESTART TYPEEND
%token MAXTIMESTART MAXTIMEEND REQUESTEDSTARTTIMESTART REQUESTEDSTARTTIMEEND DEPENDENCIESSTART DEPENDENCIESEND
%token REQUIREDDIRECTORIESSTART REQUIREDDIRECTORIESEND PATHSTART PATHEND REQUIREDFILESSTART REQUIREDFILESEND
%token DIRECTORIESTOMAKESTART DIRECTORIESTOMAKEEND FILESTOMAKESTART FILESTOMAKEEND
%token INPUTDIRECTORIESTOMOVESTART INPUTDIRECTORIESTOMOVEEND INPUTFILESTOMOVESTART INPUTFILESTOMOVEEND
%token PATHPAIRSTART PATHPAIREND OUTPUTDIRECTORIESTOMOVESTART OUTPUTDIRECTORIESTOMOVEEND
%token OUTPUTFILESTOMOVESTART OUTPUTFILESTOMOVEEND DIRECTORIESTODELETESTART DIRECTORIESTODELETEEND
%token FILESTODELETESTART FILESTODELETEEND PROCESSESTOKILLSTART PROCESSESTOKILLEND PROCESSSTART PROCESSEND
%token VARIABLESSTART VARIABLESEND INITIALVARIABLEVALUESSTART INITIALVARIABLEVALUESEND
%token INITIALVARIABLEVALUESSTRINGSTART INITIALVARIABLEVALUESSTRINGEND INITIALBASISSTATUSSTART INITIALBASISSTATUSEND
%token BASICSTART BASICEND ATLOWERSTART ATLOWEREND ATUPPERSTART ATUPPEREND ISFREESTART ISFREEEND
%token SUPERBASICSTART SUPERBASICEND UNKNOWNSTART UNKNOWNEND
%token INTEGERVARIABLEBRANCHINGWEIGHTSSTART INTEGERVARIABLEBRANCHINGWEIGHTSEND
%token SOSVARIABLEBRANCHINGWEIGHTSSTART SOSVARIABLEBRANCHINGWEIGHTSEND SOSSTART SOSEND VARSTART VAREND
%token OBJECTIVESSTART OBJECTIVESEND INITIALOBJECTIVEVALUESSTART INITIALOBJECTIVEVALUESEND OBJSTART OBJEND
%token INITIALOBJECTIVEBOUNDSSTART INITIALOBJECTIVEBOUNDSEND CONSTRAINTSSTART CONSTRAINTSEND
%token INITIALCONSTRAINTVALUESSTART INITIALCONSTRAINTVALUESEND CONSTART CONEND
%token INITIALDUALVALUESSTART INITIALDUALVALUESEND SOLVEROPTIONSSTART SOLVEROPTIONSEND
%token SOLVEROPTIONSTART SOLVEROPTIONEND ENUMERATIONSTART ENUMERATIONEND

%token ITEMEMPTY ITEMSTART ITEMEND ITEMSTARTANDEND NAMEEMPTY NAMESTART NAMEEND NAMESTARTANDEND
%token SOURCEEMPTY SOURCESTART SOURCEEND SOURCESTARTANDEND
%token DESCRIPTIONEMPTY DESCRIPTIONSTART DESCRIPTIONEND DESCRIPTIONSTARTANDEND
%token FILECREATOREMPTY FILECREATORSTART FILECREATOREND FILECREATORSTARTANDEND
%token LICENCEEMPTY LICENCESTART LICENCEEND LICENCESTARTANDEND

%token NUMBEROFOTHEROPTIONSATT NUMBEROFJOBIDSATT NUMBEROFELATT NUMBEROFENUMERATIONSATT NUMBEROFPATHSATT
%token NUMBEROFITEMSATT NUMBEROFPATHPAIRSATT NUMBEROFPROCESSESATT NUMBEROFVARIABLESATT NUMBEROFOBJECTIVESATT
%token NUMBEROFCONSTRAINTSATT NUMBEROFOTHERVARIABLEOPTIONSATT NUMBEROFVARATT NUMBEROFSOSATT
%token NUMBEROFOTHEROBJECTIVEOPTIONSATT NUMBEROFOBJATT NUMBEROFOTHERCONSTRAINTOPTIONSATT NUMBEROFCONATT
%token NUMBEROFSOLVEROPTIONSATT IDXATT SOSIDXATT GROUPWEIGHTATT LBDUALVALUEATT UBDUALVALUEATT INCRATT MULTATT
%token SIZEOFATT
%token CATEGORYATT DESCRIPTIONATT LBVALUEATT LOCATIONTYPEATT NAMEATT SOLVERATT TYPEATT TRANSPORTTYPEATT
%token UBVALUEATT UNITATT VALUEATT WEIGHTATT FROMATT TOATT MAKECOPYATT
%token EMPTYCATEGORYATT EMPTYDESCRIPTIONATT EMPTYLBVALUEATT EMPTYNAMEATT EMPTYSOLVERATT EMPTYTYPEATT
%token EMPTYUBVALUEATT EMPTYUNITATT EMPTYVALUEATT EMPTYWEIGHTATT

%type <ival> quotedInteger otherVariableOptionCount otherObjectiveOptionCount otherConstraintOptionCount
%type <dval> number quotedNumber
%type <sval> elementText attributeText nameAttribute valueAttribute descriptionAttribute solverAttribute
%type <sval> categoryAttribute typeAttribute unitAttribute lbValueAttribute ubValueAttribute

%%

kyolDocument: kyolStart kyolContent kyolEnd ;

kyolStart: KYOLSTARTTAG { parserData->atRootContent = true; }
    | KYOLSTART KYOLATTRIBUTETEXT GREATERTHAN { parserData->atRootContent = true; } ;

kyolEnd: KYOLEND { parserData->atRootContent = false; } ;

kyolContent: optionHeaderPart generalPart systemPart servicePart jobPart optimizationPart ;

optionHeaderPart: %empty | optionHeader ;
generalPart: %empty | general ;
systemPart: %empty | system ;
servicePart: %empty | service ;
jobPart: %empty | job ;
optimizationPart: %empty | optimization ;

/* ---------------------------------------------------------------- values */

quotedInteger: QUOTE INTEGER QUOTE { $$ = $2; } ;

number: INTEGER { $$ = kyolStrtod($<sval>1, nullptr); }
    | DOUBLE { $$ = $1; } ;

quotedNumber: QUOTE number QUOTE { $$ = $2; } ;

/* Element text; a number written where text is expected is taken as the
   text it is. */
elementText: ELEMENTTEXT { $$ = $1; }
    | INTEGER { $$ = $<sval>1; }
    | DOUBLE { $$ = $<sval>1; } ;

attributeText: ATTRIBUTETEXT QUOTE { $$ = $1; } ;

nameAttribute: NAMEATT attributeText { $$ = $2; } | EMPTYNAMEATT { $$ = ""; } ;
valueAttribute: VALUEATT attributeText { $$ = $2; } | EMPTYVALUEATT { $$ = ""; } ;
descriptionAttribute: DESCRIPTIONATT attributeText { $$ = $2; } | EMPTYDESCRIPTIONATT { $$ = ""; } ;
solverAttribute: SOLVERATT attributeText { $$ = $2; } | EMPTYSOLVERATT { $$ = ""; } ;
categoryAttribute: CATEGORYATT attributeText { $$ = $2; } | EMPTYCATEGORYATT { $$ = ""; } ;
typeAttribute: TYPEATT attributeText { $$ = $2; } | EMPTYTYPEATT { $$ = ""; } ;
unitAttribute: UNITATT attributeText { $$ = $2; } | EMPTYUNITATT { $$ = ""; } ;
lbValueAttribute: LBVALUEATT attributeText { $$ = $2; } | EMPTYLBVALUEATT { $$ = ""; } ;
ubValueAttribute: UBVALUEATT attributeText { $$ = $2; } | EMPTYUBVALUEATT { $$ = ""; } ;

/* Attributes that may stand once in a list of attributes. */
nameOnce: nameAttribute
    { PARSE.once(parserData->nameSeen, "only one name attribute allowed for this element"); parserData->name = $1; } ;
valueOnce: valueAttribute
    { PARSE.once(parserData->valueSeen, "only one value attribute allowed for this element"); parserData->value = $1; } ;
descriptionOnce: descriptionAttribute
    {
        PARSE.once(parserData->descriptionSeen, "only one description attribute allowed for this element");
        parserData->description = $1;
    } ;
solverOnce: solverAttribute
    {
        PARSE.once(parserData->solverSeen, "only one solver attribute allowed for this element");
        parserData->solver = $1;
    } ;
categoryOnce: categoryAttribute
    {
        PARSE.once(parserData->categorySeen, "only one category attribute allowed for this element");
        parserData->category = $1;
    } ;
typeOnce: typeAttribute
    { PARSE.once(parserData->typeSeen, "only one type attribute allowed for this element"); parserData->type = $1; } ;
unitOnce: unitAttribute
    { PARSE.once(parserData->unitSeen, "only one unit attribute allowed for this element"); parserData->unit = $1; } ;
lbValueOnce: lbValueAttribute
    { PARSE.once(parserData->lbSeen, "only one lb attribute allowed for this element"); parserData->lbValue = $1; } ;
ubValueOnce: ubValueAttribute
    { PARSE.once(parserData->ubSeen, "only one ub attribute allowed for this element"); parserData->ubValue = $1; } ;
idxOnce: IDXATT quotedInteger
    {
        PARSE.once(parserData->idxSeen, "only one idx attribute allowed for this element");
        PARSE.checkIndex($2);
        parserData->idx = $2;
    } ;
numericValueOnce: valueOnce { PARSE.requireNumber(parserData->value.c_str()); } ;
numericLbValueOnce: lbValueOnce { PARSE.requireNumber(parserData->lbValue.c_str()); } ;
numericUbValueOnce: ubValueOnce { PARSE.requireNumber(parserData->ubValue.c_str()); } ;

/* --------------------------------------------------------- optionHeader */

optionHeader: optionHeaderStart optionHeaderBody
    {
        PARSE.require(kyoption->setOptionHeader(kyglData->headerName, kyglData->headerSource,
                                                kyglData->headerDescription, kyglData->headerFileCreator,
                                                kyglData->headerLicence),
                      "setHeader failed");
        parserData->atRootContent = true;
    } ;

optionHeaderStart: OPTIONHEADERSTART { kyglData->clearHeader(); parserData->atRootContent = false; } ;

optionHeaderBody: ENDOFELEMENT
    | GREATERTHAN headerName headerSource headerDescription headerFileCreator headerLicence OPTIONHEADEREND ;

headerName: %empty | NAMESTARTANDEND | NAMEEMPTY
    | NAMESTART ITEMTEXT NAMEEND { kyglData->headerName = $2; } ;
headerSource: %empty | SOURCESTARTANDEND | SOURCEEMPTY
    | SOURCESTART ITEMTEXT SOURCEEND { kyglData->headerSource = $2; } ;
headerDescription: %empty | DESCRIPTIONSTARTANDEND | DESCRIPTIONEMPTY
    | DESCRIPTIONSTART ITEMTEXT DESCRIPTIONEND { kyglData->headerDescription = $2; } ;
headerFileCreator: %empty | FILECREATORSTARTANDEND | FILECREATOREMPTY
    | FILECREATORSTART ITEMTEXT FILECREATOREND { kyglData->headerFileCreator = $2; } ;
headerLicence: %empty | LICENCESTARTANDEND | LICENCEEMPTY
    | LICENCESTART ITEMTEXT LICENCEEND { kyglData->headerLicence = $2; } ;

/* ---------------------------------------------------------------- general */

general: generalStart generalBody { parserData->atRootContent = true; } ;

generalStart: GENERALSTART
    {
        delete kyoption->general;
        kyoption->general = new GeneralOption();
        PARSE.beginSection(generalSection);
    } ;

generalBody: ENDOFELEMENT | GREATERTHAN GENERALEND | GREATERTHAN generalChildren GENERALEND ;

generalChildren: generalChild | generalChildren generalChild ;

generalChild: serviceURI | serviceName | instanceName | instanceLocation | jobID | solverToInvoke | license
    | userName | password | contact | otherOptions ;

serviceURI: SERVICEURISTART { PARSE.onceChild(SERVICEURISTART, "only one <serviceURI> element allowed"); }
    serviceURIBody ;
serviceURIBody: ENDOFELEMENT | GREATERTHAN SERVICEURIEND
    | GREATERTHAN elementText SERVICEURIEND { PARSE.require(kyoption->setServiceURI($2), "setServiceURI failed"); } ;

serviceName: SERVICENAMESTART { PARSE.onceChild(SERVICENAMESTART, "only one serviceName element allowed"); }
    serviceNameBody ;
serviceNameBody: ENDOFELEMENT | GREATERTHAN SERVICENAMEEND
    | GREATERTHAN elementText SERVICENAMEEND { kyoption->setServiceName($2); } ;

instanceName: INSTANCENAMESTART { PARSE.onceChild(INSTANCENAMESTART, "only one instanceName element allowed"); }
    instanceNameBody ;
instanceNameBody: ENDOFELEMENT | GREATERTHAN INSTANCENAMEEND
    | GREATERTHAN elementText INSTANCENAMEEND
    { PARSE.require(kyoption->setInstanceName($2), "setInstanceName failed"); } ;

instanceLocation: INSTANCELOCATIONSTART
    {
        PARSE.onceChild(INSTANCELOCATIONSTART, "only one instanceLocation element allowed");
        parserData->type = "local";
        parserData->elementText.clear();
    }
    locationTypeAttribute instanceLocationBody
    {
        PARSE.require(kyoption->setInstanceLocation(parserData->elementText, parserData->type),
                      "setInstanceLocation failed");
    } ;
locationTypeAttribute: %empty
    | LOCATIONTYPEATT attributeText
    {
        PARSE.require(isOptionLocationType($2), "instance location type not recognized");
        parserData->type = $2;
    } ;
instanceLocationBody: ENDOFELEMENT | GREATERTHAN INSTANCELOCATIONEND
    | GREATERTHAN elementText INSTANCELOCATIONEND { parserData->elementText = $2; } ;

jobID: JOBIDSTART { PARSE.onceChild(JOBIDSTART, "only one jobID element allowed"); } jobIDBody ;
jobIDBody: ENDOFELEMENT | GREATERTHAN JOBIDEND
    | GREATERTHAN elementText JOBIDEND { PARSE.require(kyoption->setJobID($2), "setJobID failed"); } ;

solverToInvoke: SOLVERTOINVOKESTART
    { PARSE.onceChild(SOLVERTOINVOKESTART, "only one solverToInvoke element allowed"); } solverToInvokeBody ;
solverToInvokeBody: ENDOFELEMENT | GREATERTHAN SOLVERTOINVOKEEND
    | GREATERTHAN elementText SOLVERTOINVOKEEND
    { PARSE.require(kyoption->setSolverToInvoke($2), "setSolverToInvoke failed"); } ;

license: LICENSESTART { PARSE.onceChild(LICENSESTART, "only one <license> element allowed"); } licenseBody ;
licenseBody: ENDOFELEMENT | GREATERTHAN LICENSEEND
    | GREATERTHAN elementText LICENSEEND { PARSE.require(kyoption->setLicense($2), "setLicense failed"); } ;

userName: USERNAMESTART { PARSE.onceChild(USERNAMESTART, "only one <username> element allowed"); } userNameBody ;
userNameBody: ENDOFELEMENT | GREATERTHAN USERNAMEEND
    | GREATERTHAN elementText USERNAMEEND { PARSE.require(kyoption->setUserName($2), "setUsername failed"); } ;

password: PASSWORDSTART { PARSE.onceChild(PASSWORDSTART, "only one <password> element allowed"); } passwordBody ;
passwordBody: ENDOFELEMENT | GREATERTHAN PASSWORDEND
    | GREATERTHAN elementText PASSWORDEND { PARSE.require(kyoption->setPassword($2), "setPassword failed"); } ;

contact: CONTACTSTART
    {
        PARSE.onceChild(CONTACTSTART, "only one <contact> element allowed");
        parserData->type = "kyp";
        parserData->elementText.clear();
    }
    transportTypeAttribute contactBody
    {
        PARSE.require(kyoption->setContact(parserData->elementText, parserData->type), "setContact failed");
    } ;
transportTypeAttribute: %empty
    | TRANSPORTTYPEATT attributeText
    {
        PARSE.require(isOptionTransportType($2), "transport type not recognized");
        parserData->type = $2;
    } ;
contactBody: ENDOFELEMENT | GREATERTHAN CONTACTEND
    | GREATERTHAN elementText CONTACTEND { parserData->elementText = $2; } ;

/* otherOptions of general, system, service and job */
otherOptions: OTHEROPTIONSSTART
    { PARSE.onceChild(OTHEROPTIONSSTART, kSectionOthers[parserData->otherSection].onceText); }
    NUMBEROFOTHEROPTIONSATT quotedInteger { PARSE.otherOptionsCount($4); } otherOptionsBody ;

otherOptionsBody: ENDOFELEMENT { PARSE.otherOptionsNone(); }
    | GREATERTHAN OTHEROPTIONSEND { PARSE.otherOptionsNone(); }
    | GREATERTHAN sectionOtherList OTHEROPTIONSEND
    {
        PARSE.require(parserData->otherOptionsSeen >= parserData->otherOptionsExpected,
                      "fewer <other> elements than specified");
    } ;

sectionOtherList: sectionOther | sectionOtherList sectionOther ;

sectionOther: OTHERSTART { PARSE.sectionOtherStart(); } sectionOtherAttributes
    { PARSE.require(parserData->nameSeen, "<other> must have name attribute"); }
    sectionOtherEnd { PARSE.sectionOtherComplete(); } ;

sectionOtherAttributes: %empty | sectionOtherAttributes sectionOtherAttribute ;
sectionOtherAttribute: nameOnce { PARSE.require(!parserData->name.empty(), "otherOption name cannot be empty"); }
    | valueOnce | descriptionOnce ;

sectionOtherEnd: ENDOFELEMENT | GREATERTHAN OTHEREND ;

/* ----------------------------------------------------------------- system */

system: systemStart systemBody { parserData->atRootContent = true; } ;

systemStart: SYSTEMSTART
    {
        delete kyoption->system;
        kyoption->system = new SystemOption();
        PARSE.beginSection(systemSection);
    } ;

systemBody: ENDOFELEMENT | GREATERTHAN SYSTEMEND | GREATERTHAN systemChildren SYSTEMEND ;

systemChildren: systemChild | systemChildren systemChild ;

systemChild: minDiskSpace | minMemorySize | minCPUSpeed | minCPUNumber | otherOptions ;

minDiskSpace: MINDISKSPACESTART
    {
        PARSE.onceChild(MINDISKSPACESTART, "only one minDiskSpace element allowed");
        parserData->clearAttributes();
        parserData->unit = "byte";
    }
    measureAttributes GREATERTHAN number MINDISKSPACEEND
    {
        PARSE.require(kyoption->setMinDiskSpace(parserData->unit, parserData->description, $5),
                      "setMinDiskSpace failed");
    } ;

minMemorySize: MINMEMORYSIZESTART
    {
        PARSE.onceChild(MINMEMORYSIZESTART, "only one minMemory element allowed");
        parserData->clearAttributes();
        parserData->unit = "byte";
    }
    measureAttributes GREATERTHAN number MINMEMORYSIZEEND
    {
        PARSE.require(kyoption->setMinMemorySize(parserData->unit, parserData->description, $5),
                      "setMinMemorySize failed");
    } ;

minCPUSpeed: MINCPUSPEEDSTART
    {
        PARSE.onceChild(MINCPUSPEEDSTART, "only one minCPUSpeed element allowed");
        parserData->clearAttributes();
        parserData->unit = "hertz";
    }
    measureAttributes GREATERTHAN number MINCPUSPEEDEND
    {
        PARSE.require(kyoption->setMinCPUSpeed(parserData->unit, parserData->description, $5),
                      "setMinCPUSpeed failed");
    } ;

measureAttributes: %empty | measureAttributes unitOnce | measureAttributes descriptionOnce ;

minCPUNumber: MINCPUNUMBERSTART
    {
        PARSE.onceChild(MINCPUNUMBERSTART, "only one minCPUNumber element allowed");
        parserData->clearAttributes();
    }
    cpuNumberAttribute GREATERTHAN INTEGER MINCPUNUMBEREND
    {
        PARSE.require(kyoption->setMinCPUNumber($5, parserData->description), "setMinCPUNumber failed");
    } ;

cpuNumberAttribute: %empty | descriptionAttribute { parserData->description = $1; } ;

/* ---------------------------------------------------------------- service */

service: serviceStart serviceBody { parserData->atRootContent = true; } ;

serviceStart: SERVICESTART
    {
        delete kyoption->service;
        kyoption->service = new ServiceOption();
        PARSE.beginSection(serviceSection);
    } ;

serviceBody: ENDOFELEMENT | GREATERTHAN SERVICEEND | GREATERTHAN serviceChildren SERVICEEND ;

serviceChildren: serviceChild | serviceChildren serviceChild ;

serviceChild: serviceType | otherOptions ;

serviceType: TYPESTART { PARSE.onceChild(TYPESTART, "only one <type> element allowed"); } serviceTypeBody ;
serviceTypeBody: ENDOFELEMENT | GREATERTHAN TYPEEND
    | GREATERTHAN elementText TYPEEND { PARSE.require(kyoption->setServiceType($2), "setServiceType failed"); } ;

/* -------------------------------------------------------------------- job */

job: jobStart jobBody { parserData->atRootContent = true; } ;

jobStart: JOBSTART
    {
        delete kyoption->job;
        kyoption->job = new JobOption();
        PARSE.beginSection(jobSection);
    } ;

jobBody: ENDOFELEMENT | GREATERTHAN JOBEND | GREATERTHAN jobChildren JOBEND ;

jobChildren: jobChild | jobChildren jobChild ;

jobChild: maxTime | requestedStartTime | dependencies | requiredDirectories | requiredFiles | directoriesToMake
    | filesToMake | inputDirectoriesToMove | inputFilesToMove | outputFilesToMove | outputDirectoriesToMove
    | filesToDelete | directoriesToDelete | processesToKill | otherOptions ;

maxTime: MAXTIMESTART
    {
        PARSE.onceChild(MAXTIMESTART, "only one <maxTime> element allowed");
        parserData->unit = "second";
        parserData->maxTime = DBL_MAX;
    }
    unitAttribute { parserData->unit = $3; } maxTimeBody
    {
        PARSE.require(kyoption->setMaxTime(parserData->maxTime, parserData->unit),
                      "max time request could not be honored");
    } ;
maxTimeBody: ENDOFELEMENT | GREATERTHAN MAXTIMEEND
    | GREATERTHAN number MAXTIMEEND { parserData->maxTime = $2; } ;

requestedStartTime: REQUESTEDSTARTTIMESTART
    { PARSE.onceChild(REQUESTEDSTARTTIMESTART, "only one requestedStartTime element allowed"); }
    requestedStartTimeBody ;
requestedStartTimeBody: ENDOFELEMENT | GREATERTHAN REQUESTEDSTARTTIMEEND
    | GREATERTHAN elementText REQUESTEDSTARTTIMEEND
    { PARSE.require(kyoption->setRequestedStartTime($2), "setRequestedStartTime failed"); } ;

/* The job's text lists: the count sizes the list; the self-closing and
   start-end forms pass that many empty texts. An entry may be empty, as the
   writer writes an empty text. */
dependencies: DEPENDENCIESSTART { PARSE.beginTextList(dependenciesList, DEPENDENCIESSTART); }
    NUMBEROFJOBIDSATT quotedInteger { PARSE.textListCount($4); } dependenciesBody { PARSE.finishTextList(); } ;
dependenciesBody: ENDOFELEMENT | GREATERTHAN DEPENDENCIESEND
    | GREATERTHAN jobIDEntries DEPENDENCIESEND { PARSE.textListFull(); } ;
jobIDEntries: jobIDEntry | jobIDEntries jobIDEntry ;
jobIDEntry: JOBIDSTART { PARSE.textEntryStart(); } jobIDEntryBody ;
jobIDEntryBody: ENDOFELEMENT { PARSE.textEntry(""); } | GREATERTHAN JOBIDEND { PARSE.textEntry(""); }
    | GREATERTHAN elementText JOBIDEND { PARSE.textEntry($2); } ;

requiredDirectories: REQUIREDDIRECTORIESSTART
    { PARSE.beginTextList(requiredDirectoriesList, REQUIREDDIRECTORIESSTART); }
    pathCount requiredDirectoriesBody { PARSE.finishTextList(); } ;
requiredDirectoriesBody: ENDOFELEMENT | GREATERTHAN REQUIREDDIRECTORIESEND
    | GREATERTHAN pathEntries REQUIREDDIRECTORIESEND { PARSE.textListFull(); } ;

requiredFiles: REQUIREDFILESSTART { PARSE.beginTextList(requiredFilesList, REQUIREDFILESSTART); }
    pathCount requiredFilesBody { PARSE.finishTextList(); } ;
requiredFilesBody: ENDOFELEMENT | GREATERTHAN REQUIREDFILESEND
    | GREATERTHAN pathEntries REQUIREDFILESEND { PARSE.textListFull(); } ;

directoriesToMake: DIRECTORIESTOMAKESTART { PARSE.beginTextList(directoriesToMakeList, DIRECTORIESTOMAKESTART); }
    pathCount directoriesToMakeBody { PARSE.finishTextList(); } ;
directoriesToMakeBody: ENDOFELEMENT | GREATERTHAN DIRECTORIESTOMAKEEND
    | GREATERTHAN pathEntries DIRECTORIESTOMAKEEND { PARSE.textListFull(); } ;

filesToMake: FILESTOMAKESTART { PARSE.beginTextList(filesToMakeList, FILESTOMAKESTART); }
    pathCount filesToMakeBody { PARSE.finishTextList(); } ;
filesToMakeBody: ENDOFELEMENT | GREATERTHAN FILESTOMAKEEND
    | GREATERTHAN pathEntries FILESTOMAKEEND { PARSE.textListFull(); } ;

filesToDelete: FILESTODELETESTART { PARSE.beginTextList(filesToDeleteList, FILESTODELETESTART); }
    pathCount filesToDeleteBody { PARSE.finishTextList(); } ;
filesToDeleteBody: ENDOFELEMENT | GREATERTHAN FILESTODELETEEND
    | GREATERTHAN pathEntries FILESTODELETEEND { PARSE.textListFull(); } ;

directoriesToDelete: DIRECTORIESTODELETESTART
    { PARSE.beginTextList(directoriesToDeleteList, DIRECTORIESTODELETESTART); }
    pathCount directoriesToDeleteBody { PARSE.finishTextList(); } ;
directoriesToDeleteBody: ENDOFELEMENT | GREATERTHAN DIRECTORIESTODELETEEND
    | GREATERTHAN pathEntries DIRECTORIESTODELETEEND { PARSE.textListFull(); } ;

pathCount: NUMBEROFPATHSATT quotedInteger { PARSE.textListCount($2); } ;
pathEntries: pathEntry | pathEntries pathEntry ;
pathEntry: PATHSTART { PARSE.textEntryStart(); } pathEntryBody ;
pathEntryBody: ENDOFELEMENT { PARSE.textEntry(""); } | GREATERTHAN PATHEND { PARSE.textEntry(""); }
    | GREATERTHAN elementText PATHEND { PARSE.textEntry($2); } ;

processesToKill: PROCESSESTOKILLSTART { PARSE.beginTextList(processesToKillList, PROCESSESTOKILLSTART); }
    NUMBEROFPROCESSESATT quotedInteger { PARSE.textListCount($4); } processesToKillBody
    { PARSE.finishTextList(); } ;
processesToKillBody: ENDOFELEMENT | GREATERTHAN PROCESSESTOKILLEND
    | GREATERTHAN processEntries PROCESSESTOKILLEND { PARSE.textListFull(); } ;
processEntries: processEntry | processEntries processEntry ;
processEntry: PROCESSSTART { PARSE.textEntryStart(); } processEntryBody ;
processEntryBody: ENDOFELEMENT { PARSE.textEntry(""); } | GREATERTHAN PROCESSEND { PARSE.textEntry(""); }
    | GREATERTHAN elementText PROCESSEND { PARSE.textEntry($2); } ;

/* The job's path-pair lists (model list codes 1 to 4). */
inputDirectoriesToMove: INPUTDIRECTORIESTOMOVESTART { PARSE.beginPathPairs(1, INPUTDIRECTORIESTOMOVESTART); }
    pathPairCount inputDirectoriesToMoveBody { PARSE.finishPathPairs(); } ;
inputDirectoriesToMoveBody: ENDOFELEMENT | GREATERTHAN INPUTDIRECTORIESTOMOVEEND
    | GREATERTHAN pathPairs INPUTDIRECTORIESTOMOVEEND { PARSE.noFewer(kPathPairLists[0].tooFew); } ;

inputFilesToMove: INPUTFILESTOMOVESTART { PARSE.beginPathPairs(2, INPUTFILESTOMOVESTART); }
    pathPairCount inputFilesToMoveBody { PARSE.finishPathPairs(); } ;
inputFilesToMoveBody: ENDOFELEMENT | GREATERTHAN INPUTFILESTOMOVEEND
    | GREATERTHAN pathPairs INPUTFILESTOMOVEEND { PARSE.noFewer(kPathPairLists[1].tooFew); } ;

outputFilesToMove: OUTPUTFILESTOMOVESTART { PARSE.beginPathPairs(3, OUTPUTFILESTOMOVESTART); }
    pathPairCount outputFilesToMoveBody { PARSE.finishPathPairs(); } ;
outputFilesToMoveBody: ENDOFELEMENT | GREATERTHAN OUTPUTFILESTOMOVEEND
    | GREATERTHAN pathPairs OUTPUTFILESTOMOVEEND { PARSE.noFewer(kPathPairLists[2].tooFew); } ;

outputDirectoriesToMove: OUTPUTDIRECTORIESTOMOVESTART { PARSE.beginPathPairs(4, OUTPUTDIRECTORIESTOMOVESTART); }
    pathPairCount outputDirectoriesToMoveBody { PARSE.finishPathPairs(); } ;
outputDirectoriesToMoveBody: ENDOFELEMENT | GREATERTHAN OUTPUTDIRECTORIESTOMOVEEND
    | GREATERTHAN pathPairs OUTPUTDIRECTORIESTOMOVEEND { PARSE.noFewer(kPathPairLists[3].tooFew); } ;

pathPairCount: NUMBEROFPATHPAIRSATT quotedInteger { PARSE.pathPairCount($2); } ;
pathPairs: pathPair | pathPairs pathPair ;
pathPair: PATHPAIRSTART { PARSE.pathPairStart(); } pathPairAttributes pathPairEnd { PARSE.pathPairComplete(); } ;
pathPairAttributes: %empty | pathPairAttributes pathPairAttribute ;
pathPairAttribute: FROMATT attributeText
    {
        PARSE.once(parserData->fromSeen, "only one \"from\" attribute allowed");
        parserData->fromPaths[PARSE.place()] = $2;
    }
    | TOATT attributeText
    {
        PARSE.once(parserData->toSeen, "only one \"to\" attribute allowed");
        parserData->toPaths[PARSE.place()] = $2;
    }
    | MAKECOPYATT attributeText
    {
        PARSE.once(parserData->makeCopySeen, "only one \"makeCopy\" attribute allowed");
        parserData->makeCopies[PARSE.place()] = std::string($2) == "true";
    } ;
pathPairEnd: ENDOFELEMENT | GREATERTHAN PATHPAIREND ;

/* ----------------------------------------------------------- optimization */

optimization: optimizationStart optimizationAttributes optimizationBody { parserData->atRootContent = true; } ;

optimizationStart: OPTIMIZATIONSTART
    {
        delete kyoption->optimization;
        kyoption->optimization = new OptimizationOption();
        parserData->atRootContent = false;
        parserData->numberOfVariablesSeen = false;
        parserData->numberOfObjectivesSeen = false;
        parserData->numberOfConstraintsSeen = false;
    } ;

optimizationAttributes: %empty | optimizationAttributes optimizationAttribute ;

optimizationAttribute: NUMBEROFVARIABLESATT quotedInteger
    {
        PARSE.once(parserData->numberOfVariablesSeen, "numberOfVariables attribute previously set");
        PARSE.require($2 >= 0, "number of variables cannot be negative");
        PARSE.require(kyoption->setNumberOfVariables($2), "setNumberOfVariables failed");
    }
    | NUMBEROFCONSTRAINTSATT quotedInteger
    {
        PARSE.once(parserData->numberOfConstraintsSeen, "numberOfConstraints attribute previously set");
        PARSE.require($2 >= 0, "number of constraints cannot be negative");
        PARSE.require(kyoption->setNumberOfConstraints($2), "setNumberOfConstraints failed");
    }
    | NUMBEROFOBJECTIVESATT quotedInteger
    {
        PARSE.once(parserData->numberOfObjectivesSeen, "numberOfObjectives attribute previously set");
        PARSE.require($2 >= 0, "number of objectives cannot be negative");
        PARSE.require(kyoption->setNumberOfObjectives($2), "setNumberOfObjectives failed");
    } ;

optimizationBody: ENDOFELEMENT
    | GREATERTHAN variablesPart objectivesPart constraintsPart solverOptionsPart OPTIMIZATIONEND ;

variablesPart: %empty | variables ;
objectivesPart: %empty | objectives ;
constraintsPart: %empty | constraints ;
solverOptionsPart: %empty | solverOptions ;

/* -------------------------------------------------------------- variables */

variables: VARIABLESSTART
    {
        OptimizationOption* opt = kyoption->optimization;
        delete opt->variables;
        opt->variables = new VariableOption();
        parserData->targetObject = variablesTarget;
    }
    otherVariableOptionCount
    {
        PARSE.sectionOtherOptionCount($3);
        PARSE.require(kyoption->setNumberOfOtherVariableOptions($3), "setNumberOfOtherVariableOptions failed");
    }
    variablesBody ;

otherVariableOptionCount: %empty { $$ = 0; }
    | NUMBEROFOTHERVARIABLEOPTIONSATT quotedInteger
    { PARSE.require($2 >= 0, "number of other variable options cannot be negative"); $$ = $2; } ;

variablesBody: ENDOFELEMENT
    | GREATERTHAN initialVariableValuesPart initialVariableValuesStringPart variablesBasisPart
      integerVariableBranchingWeightsPart sosVariableBranchingWeightsPart variableOthers VARIABLESEND ;

initialVariableValuesPart: %empty | initialVariableValues ;
initialVariableValuesStringPart: %empty | initialVariableValuesString ;
integerVariableBranchingWeightsPart: %empty | integerVariableBranchingWeights ;
sosVariableBranchingWeightsPart: %empty | sosVariableBranchingWeights ;
variableOthers: %empty | variableOthers variableOther ;

variablesBasisPart: %empty
    | INITIALBASISSTATUSSTART { PARSE.beginBasis(kyoption->optimization->variables->initialBasisStatus); }
      basisStatusBody ;

initialVariableValues: INITIALVARIABLEVALUESSTART NUMBEROFVARATT quotedInteger
    { PARSE.beginEntries($3, "number of <var> cannot be negative"); }
    initialVariableValuesBody
    {
        PARSE.require(kyoption->setInitVarValues(parserData->listCount, parserData->indexes.data(),
                                                 parserData->values.data()),
                      "set <initialVariableValues> failed");
        PARSE.releaseEntries();
    } ;
initialVariableValuesBody: ENDOFELEMENT { PARSE.atLeastOne("expected at least one <var> element"); }
    | GREATERTHAN INITIALVARIABLEVALUESEND { PARSE.atLeastOne("expected at least one <var> element"); }
    | GREATERTHAN initVarValues INITIALVARIABLEVALUESEND
    { PARSE.noFewer("too few initial values in <initialVariableValues> element"); } ;
initVarValues: initVarValue | initVarValues initVarValue ;
initVarValue: VARSTART { PARSE.entryStart("more <var> elements than specified", -1); }
    initVarValueAttributes varEnd
    {
        PARSE.requireIdx("<var> element requires idx attribute");
        const std::size_t k = PARSE.place();
        parserData->indexes[k] = parserData->idx;
        parserData->values[k] = parserData->valueSeen ? PARSE.numericText(parserData->value) : kNaN;
        ++parserData->listFilled;
    } ;
initVarValueAttributes: %empty | initVarValueAttributes idxOnce | initVarValueAttributes numericValueOnce ;

varEnd: ENDOFELEMENT | GREATERTHAN VAREND ;

initialVariableValuesString: INITIALVARIABLEVALUESSTRINGSTART NUMBEROFVARATT quotedInteger
    { PARSE.beginEntries($3, "number of <var> cannot be negative"); }
    initialVariableValuesStringBody
    {
        PARSE.require(kyoption->setInitVarValuesString(parserData->listCount, parserData->indexes.data(),
                                                       parserData->texts.data()),
                      "set <initialVariableValuesString> failed");
        PARSE.releaseEntries();
    } ;
initialVariableValuesStringBody: ENDOFELEMENT { PARSE.atLeastOne("expected at least one <var> element"); }
    | GREATERTHAN INITIALVARIABLEVALUESSTRINGEND { PARSE.atLeastOne("expected at least one <var> element"); }
    | GREATERTHAN initVarValueStrings INITIALVARIABLEVALUESSTRINGEND
    { PARSE.noFewer("fewer <var> elements than specified"); } ;
initVarValueStrings: initVarValueString | initVarValueStrings initVarValueString ;
initVarValueString: VARSTART
    {
        PARSE.entryStart("more <var> elements than specified", -1);
        parserData->value = "48r 87e WY EUV e7 df";
    }
    initVarValueStringAttributes varEnd
    {
        PARSE.requireIdx("<var> element requires idx attribute");
        const std::size_t k = PARSE.place();
        parserData->indexes[k] = parserData->idx;
        parserData->texts[k] = parserData->value;
        ++parserData->listFilled;
    } ;
initVarValueStringAttributes: %empty | initVarValueStringAttributes idxOnce
    | initVarValueStringAttributes valueOnce ;

integerVariableBranchingWeights: INTEGERVARIABLEBRANCHINGWEIGHTSSTART NUMBEROFVARATT quotedInteger
    { PARSE.beginEntries($3, "number of <var> cannot be negative"); }
    integerVariableBranchingWeightsBody
    {
        PARSE.require(kyoption->setIntegerVariableBranchingWeights(parserData->listCount, parserData->indexes.data(),
                                                                   parserData->values.data()),
                      "set <integerVariableBranchingWeights> failed");
        PARSE.releaseEntries();
    } ;
integerVariableBranchingWeightsBody: ENDOFELEMENT { PARSE.atLeastOne("expected at least one <var> element"); }
    | GREATERTHAN INTEGERVARIABLEBRANCHINGWEIGHTSEND { PARSE.atLeastOne("expected at least one <var> element"); }
    | GREATERTHAN branchingWeights INTEGERVARIABLEBRANCHINGWEIGHTSEND
    { PARSE.noFewer("fewer <var> elements than specified"); } ;

/* A variable's branching weight, also inside an sos; 1 when not given. */
branchingWeights: branchingWeight | branchingWeights branchingWeight ;
branchingWeight: VARSTART
    {
        PARSE.entryStart("more <var> elements than specified", -1);
        parserData->value = "1.0";
    }
    branchingWeightAttributes varEnd
    {
        PARSE.requireIdx("<var> element requires idx attribute");
        const std::size_t k = PARSE.place();
        parserData->indexes[k] = parserData->idx;
        parserData->values[k] = PARSE.numericText(parserData->value);
        ++parserData->listFilled;
    } ;
branchingWeightAttributes: %empty | branchingWeightAttributes idxOnce
    | branchingWeightAttributes numericValueOnce ;

sosVariableBranchingWeights: SOSVARIABLEBRANCHINGWEIGHTSSTART NUMBEROFSOSATT quotedInteger
    {
        PARSE.require($3 >= 0, "number of <sos> elements must be nonnegative");
        parserData->numberOfSOS = $3;
        parserData->sosComplete = 0;
    }
    sosVariableBranchingWeightsBody ;
sosVariableBranchingWeightsBody: ENDOFELEMENT
    { PARSE.require(parserData->numberOfSOS == 0, "expected at least one <sos> element"); }
    | GREATERTHAN SOSVARIABLEBRANCHINGWEIGHTSEND
    { PARSE.require(parserData->numberOfSOS == 0, "expected at least one <sos> element"); }
    | GREATERTHAN sosList SOSVARIABLEBRANCHINGWEIGHTSEND
    {
        PARSE.require(parserData->sosComplete == parserData->numberOfSOS, "fewer <sos> elements than specified");
    } ;
sosList: sos | sosList sos ;
sos: SOSSTART
    {
        PARSE.require(parserData->sosComplete < parserData->numberOfSOS, "too many SOS branching weights");
        parserData->clearAttributes();
        parserData->groupWeight = 1.0;
        parserData->listCount = 0;
        parserData->listFilled = 0;
    }
    sosAttributes
    {
        PARSE.require(parserData->sosIdxSeen, "SOS index required");
        PARSE.require(parserData->entryCountSeen, "numberOfVar required");
    }
    sosContent
    {
        PARSE.noFewer("fewer <var> elements than specified");
        PARSE.require(kyoption->setAnotherSOSVariableBranchingWeight(parserData->sosIdx, parserData->listCount,
                                                                     parserData->groupWeight,
                                                                     parserData->indexes.data(),
                                                                     parserData->values.data()),
                      "error processing SOS branching weights");
        PARSE.releaseEntries();
        ++parserData->sosComplete;
    } ;
sosAttributes: %empty | sosAttributes sosAttribute ;
sosAttribute: SOSIDXATT quotedInteger
    {
        PARSE.once(parserData->sosIdxSeen, "only one sosIdx attribute allowed for this element");
        PARSE.require($2 >= 0, "SOS index must be nonnegative");
        parserData->sosIdx = $2;
    }
    | NUMBEROFVARATT quotedInteger
    {
        PARSE.once(parserData->entryCountSeen, "numberOfVar attribute previously set");
        PARSE.beginEntries($2, "number of <var> cannot be negative");
    }
    | GROUPWEIGHTATT quotedNumber
    {
        PARSE.once(parserData->groupWeightSeen, "only one groupWeight attribute allowed for this element");
        parserData->groupWeight = $2;
    } ;
sosContent: ENDOFELEMENT | GREATERTHAN SOSEND | GREATERTHAN branchingWeights SOSEND ;

variableOther: OTHERSTART { PARSE.optimizationOtherStart("more <otherVariableOptions> than specified"); }
    variableOtherAttributes { PARSE.optimizationOtherAttributesDone(); } variableOtherContent
    { ++parserData->otherCounter; } ;
variableOtherAttributes: %empty | variableOtherAttributes variableOtherAttribute ;
variableOtherAttribute: NUMBEROFVARATT quotedInteger
    { PARSE.otherEntryCount($2, "numberOfVar attribute previously set", "number of <var> cannot be negative"); }
    | otherAttribute ;
variableOtherContent: ENDOFELEMENT | GREATERTHAN otherVarEntries enumerations OTHEREND ;
otherVarEntries: %empty | otherVarEntries otherVarEntry ;
otherVarEntry: VARSTART { PARSE.otherEntryStart("more <var> elements than specified", -1); }
    otherEntryAttributes varEnd
    {
        PARSE.requireIdx("<var> element requires idx attribute");
        PARSE.otherEntryComplete();
    } ;

/* What the other options of variables, objectives and constraints share. */
otherAttribute: NUMBEROFENUMERATIONSATT quotedInteger { PARSE.otherEnumerationCount($2); }
    | nameOnce | valueOnce | solverOnce | categoryOnce | typeOnce | descriptionOnce ;

otherEntryAttributes: %empty | otherEntryAttributes otherEntryAttribute ;
otherEntryAttribute: idxOnce | valueOnce | lbValueOnce | ubValueOnce ;

/* The entries of an other option come before its enumerations. */
enumerations: %empty | enumerations enumeration ;
enumeration: ENUMERATIONSTART { PARSE.enumerationStart(); } enumerationAttributes
    { PARSE.enumerationAttributesDone(); } enumerationContent { PARSE.enumerationComplete(); } ;
enumerationAttributes: %empty | enumerationAttributes enumerationAttribute ;
enumerationAttribute: NUMBEROFELATT quotedInteger
    {
        PARSE.once(kyglData->numberOfElSeen, "numberOfEl attribute previously set");
        PARSE.beginIntList($2);
    }
    | valueOnce | descriptionOnce ;
enumerationContent: ENDOFELEMENT { PARSE.intListFull(); } | GREATERTHAN intList ENUMERATIONEND ;

/* ------------------------------------------------------------- objectives */

objectives: OBJECTIVESSTART
    {
        OptimizationOption* opt = kyoption->optimization;
        delete opt->objectives;
        opt->objectives = new ObjectiveOption();
        parserData->targetObject = objectivesTarget;
    }
    otherObjectiveOptionCount
    {
        PARSE.sectionOtherOptionCount($3);
        PARSE.require(kyoption->setNumberOfOtherObjectiveOptions($3), "setNumberOfOtherObjectiveOptions failed");
    }
    objectivesBody ;

otherObjectiveOptionCount: %empty { $$ = 0; }
    | NUMBEROFOTHEROBJECTIVEOPTIONSATT quotedInteger
    { PARSE.require($2 >= 0, "number of other objective options cannot be negative"); $$ = $2; } ;

objectivesBody: ENDOFELEMENT
    | GREATERTHAN initialObjectiveValuesPart initialObjectiveBoundsPart objectivesBasisPart objectiveOthers
      OBJECTIVESEND ;

initialObjectiveValuesPart: %empty | initialObjectiveValues ;
initialObjectiveBoundsPart: %empty | initialObjectiveBounds ;
objectiveOthers: %empty | objectiveOthers objectiveOther ;

objectivesBasisPart: %empty
    | INITIALBASISSTATUSSTART { PARSE.beginBasis(kyoption->optimization->objectives->initialBasisStatus); }
      basisStatusBody ;

initialObjectiveValues: INITIALOBJECTIVEVALUESSTART NUMBEROFOBJATT quotedInteger
    { PARSE.beginEntries($3, "number of <obj> cannot be negative"); }
    initialObjectiveValuesBody
    {
        PARSE.require(kyoption->setInitObjValues(parserData->listCount, parserData->indexes.data(),
                                                 parserData->values.data()),
                      "set <initialObjectiveValues> failed");
        PARSE.releaseEntries();
    } ;
initialObjectiveValuesBody: ENDOFELEMENT { PARSE.atLeastOne("expected at least one <obj> element"); }
    | GREATERTHAN INITIALOBJECTIVEVALUESEND { PARSE.atLeastOne("expected at least one <obj> element"); }
    | GREATERTHAN initObjValues INITIALOBJECTIVEVALUESEND { PARSE.noFewer("fewer <obj> elements than specified"); } ;
initObjValues: initObjValue | initObjValues initObjValue ;
initObjValue: OBJSTART { PARSE.entryStart("more <obj> elements than specified", -1); }
    initObjValueAttributes objEnd
    {
        const std::size_t k = PARSE.place();
        parserData->indexes[k] = parserData->idx;
        parserData->values[k] = parserData->valueSeen ? PARSE.numericText(parserData->value) : kNaN;
        ++parserData->listFilled;
    } ;
initObjValueAttributes: %empty | initObjValueAttributes idxOnce | initObjValueAttributes numericValueOnce ;

objEnd: ENDOFELEMENT | GREATERTHAN OBJEND ;

initialObjectiveBounds: INITIALOBJECTIVEBOUNDSSTART NUMBEROFOBJATT quotedInteger
    { PARSE.beginEntries($3, "number of <obj> cannot be negative"); }
    initialObjectiveBoundsBody
    {
        PARSE.require(kyoption->setInitObjBounds(parserData->listCount, parserData->indexes.data(),
                                                 parserData->lowerValues.data(), parserData->upperValues.data()),
                      "set <initialObjectiveBounds> failed");
        PARSE.releaseEntries();
    } ;
initialObjectiveBoundsBody: ENDOFELEMENT { PARSE.atLeastOne("expected at least one <obj> element"); }
    | GREATERTHAN INITIALOBJECTIVEBOUNDSEND { PARSE.atLeastOne("expected at least one <obj> element"); }
    | GREATERTHAN initObjBounds INITIALOBJECTIVEBOUNDSEND { PARSE.noFewer("fewer <obj> elements than specified"); } ;
initObjBounds: initObjBound | initObjBounds initObjBound ;
initObjBound: OBJSTART
    {
        PARSE.entryStart("more <obj> elements than specified", -1);
        parserData->lbValue = "-INF";
        parserData->ubValue = "INF";
    }
    initObjBoundAttributes objEnd
    {
        const std::size_t k = PARSE.place();
        parserData->indexes[k] = parserData->idx;
        parserData->lowerValues[k] = PARSE.numericText(parserData->lbValue);
        parserData->upperValues[k] = PARSE.numericText(parserData->ubValue);
        ++parserData->listFilled;
    } ;
initObjBoundAttributes: %empty | initObjBoundAttributes idxOnce | initObjBoundAttributes numericLbValueOnce
    | initObjBoundAttributes numericUbValueOnce ;

objectiveOther: OTHERSTART { PARSE.optimizationOtherStart("more <otherObjectiveOptions> than specified"); }
    objectiveOtherAttributes { PARSE.optimizationOtherAttributesDone(); } objectiveOtherContent
    { ++parserData->otherCounter; } ;
objectiveOtherAttributes: %empty | objectiveOtherAttributes objectiveOtherAttribute ;
objectiveOtherAttribute: NUMBEROFOBJATT quotedInteger
    { PARSE.otherEntryCount($2, "numberOfObj attribute previously set", "number of <obj> cannot be negative"); }
    | otherAttribute ;
objectiveOtherContent: ENDOFELEMENT | GREATERTHAN otherObjEntries enumerations OTHEREND ;
otherObjEntries: %empty | otherObjEntries otherObjEntry ;
otherObjEntry: OBJSTART { PARSE.otherEntryStart("more <obj> elements than specified", -1); }
    otherEntryAttributes objEnd { PARSE.otherEntryComplete(); } ;

/* ------------------------------------------------------------ constraints */

constraints: CONSTRAINTSSTART
    {
        OptimizationOption* opt = kyoption->optimization;
        delete opt->constraints;
        opt->constraints = new ConstraintOption();
        parserData->targetObject = constraintsTarget;
    }
    otherConstraintOptionCount
    {
        PARSE.sectionOtherOptionCount($3);
        PARSE.require(kyoption->setNumberOfOtherConstraintOptions($3), "setNumberOfOtherConstraintOptions failed");
    }
    constraintsBody ;

otherConstraintOptionCount: %empty { $$ = 0; }
    | NUMBEROFOTHERCONSTRAINTOPTIONSATT quotedInteger
    { PARSE.require($2 >= 0, "number of other constraint options cannot be negative"); $$ = $2; } ;

constraintsBody: ENDOFELEMENT
    | GREATERTHAN initialConstraintValuesPart initialDualValuesPart constraintsBasisPart constraintOthers
      CONSTRAINTSEND ;

initialConstraintValuesPart: %empty | initialConstraintValues ;
initialDualValuesPart: %empty | initialDualValues ;
constraintOthers: %empty | constraintOthers constraintOther ;

constraintsBasisPart: %empty
    | INITIALBASISSTATUSSTART { PARSE.beginBasis(kyoption->optimization->constraints->initialBasisStatus); }
      basisStatusBody ;

initialConstraintValues: INITIALCONSTRAINTVALUESSTART NUMBEROFCONATT quotedInteger
    { PARSE.beginEntries($3, "number of <con> cannot be negative"); }
    initialConstraintValuesBody
    {
        PARSE.require(kyoption->setInitConValues(parserData->listCount, parserData->indexes.data(),
                                                 parserData->values.data()),
                      "set <initialConstraintValues> failed");
        PARSE.releaseEntries();
    } ;
initialConstraintValuesBody: ENDOFELEMENT { PARSE.atLeastOne("expected at least one <con element"); }
    | GREATERTHAN INITIALCONSTRAINTVALUESEND { PARSE.atLeastOne("expected at least one <con element"); }
    | GREATERTHAN initConValues INITIALCONSTRAINTVALUESEND
    { PARSE.noFewer("fewer <con> elements than specified"); } ;
initConValues: initConValue | initConValues initConValue ;
initConValue: CONSTART { PARSE.entryStart("more <con> elements than specified", 0); }
    initConValueAttributes conEnd
    {
        PARSE.requireIdx("<con> element requires idx attribute");
        const std::size_t k = PARSE.place();
        parserData->indexes[k] = parserData->idx;
        parserData->values[k] = parserData->valueSeen ? PARSE.numericText(parserData->value) : kNaN;
        ++parserData->listFilled;
    } ;
initConValueAttributes: %empty | initConValueAttributes idxOnce | initConValueAttributes numericValueOnce ;

conEnd: ENDOFELEMENT | GREATERTHAN CONEND ;

initialDualValues: INITIALDUALVALUESSTART NUMBEROFCONATT quotedInteger
    { PARSE.beginEntries($3, "number of <con> cannot be negative"); }
    initialDualValuesBody
    {
        PARSE.require(kyoption->setInitDualValues(parserData->listCount, parserData->indexes.data(),
                                                  parserData->lowerValues.data(), parserData->upperValues.data()),
                      "set <initialDualValues> failed");
        PARSE.releaseEntries();
    } ;
initialDualValuesBody: ENDOFELEMENT { PARSE.atLeastOne("expected at least one <con> element"); }
    | GREATERTHAN INITIALDUALVALUESEND { PARSE.atLeastOne("expected at least one <con> element"); }
    | GREATERTHAN initDualValues INITIALDUALVALUESEND { PARSE.noFewer("fewer <con> elements than specified"); } ;
initDualValues: initDualValue | initDualValues initDualValue ;
initDualValue: CONSTART
    {
        PARSE.entryStart("more <con> elements than specified", 0);
        parserData->lbDualValue = 0.0;
        parserData->ubDualValue = 0.0;
    }
    initDualValueAttributes conEnd
    {
        PARSE.requireIdx("<con> element requires idx attribute");
        const std::size_t k = PARSE.place();
        parserData->indexes[k] = parserData->idx;
        parserData->lowerValues[k] = parserData->lbDualValue;
        parserData->upperValues[k] = parserData->ubDualValue;
        ++parserData->listFilled;
    } ;
initDualValueAttributes: %empty | initDualValueAttributes idxOnce
    | initDualValueAttributes LBDUALVALUEATT quotedNumber
    {
        PARSE.once(parserData->lbSeen, "only one lb attribute allowed for this element");
        parserData->lbDualValue = $3;
    }
    | initDualValueAttributes UBDUALVALUEATT quotedNumber
    {
        PARSE.once(parserData->ubSeen, "only one ub attribute allowed for this element");
        parserData->ubDualValue = $3;
    } ;

constraintOther: OTHERSTART { PARSE.optimizationOtherStart("more <otherConstraintOptions> than specified"); }
    constraintOtherAttributes { PARSE.optimizationOtherAttributesDone(); } constraintOtherContent
    { ++parserData->otherCounter; } ;
constraintOtherAttributes: %empty | constraintOtherAttributes constraintOtherAttribute ;
constraintOtherAttribute: NUMBEROFCONATT quotedInteger
    { PARSE.otherEntryCount($2, "numberOfCon attribute previously set", "number of <con> cannot be negative"); }
    | otherAttribute ;
constraintOtherContent: ENDOFELEMENT | GREATERTHAN otherConEntries enumerations OTHEREND ;
otherConEntries: %empty | otherConEntries otherConEntry ;
otherConEntry: CONSTART { PARSE.otherEntryStart("more <con> elements than specified", 0); }
    otherEntryAttributes conEnd
    {
        PARSE.requireIdx("<con> element requires idx attribute");
        PARSE.otherEntryComplete();
    } ;

/* ---------------------------------------------------------- initial basis */

basisStatusBody: ENDOFELEMENT
    | GREATERTHAN basicList atLowerList atUpperList isFreeList superbasicList unknownList INITIALBASISSTATUSEND ;

basicList: %empty | BASICSTART numberOfElAttribute basicContent { PARSE.basisList(1); } ;
basicContent: ENDOFELEMENT { PARSE.intListFull(); } | GREATERTHAN intList BASICEND ;
atLowerList: %empty | ATLOWERSTART numberOfElAttribute atLowerContent { PARSE.basisList(2); } ;
atLowerContent: ENDOFELEMENT { PARSE.intListFull(); } | GREATERTHAN intList ATLOWEREND ;
atUpperList: %empty | ATUPPERSTART numberOfElAttribute atUpperContent { PARSE.basisList(3); } ;
atUpperContent: ENDOFELEMENT { PARSE.intListFull(); } | GREATERTHAN intList ATUPPEREND ;
isFreeList: %empty | ISFREESTART numberOfElAttribute isFreeContent { PARSE.basisList(4); } ;
isFreeContent: ENDOFELEMENT { PARSE.intListFull(); } | GREATERTHAN intList ISFREEEND ;
superbasicList: %empty | SUPERBASICSTART numberOfElAttribute superbasicContent { PARSE.basisList(5); } ;
superbasicContent: ENDOFELEMENT { PARSE.intListFull(); } | GREATERTHAN intList SUPERBASICEND ;
unknownList: %empty | UNKNOWNSTART numberOfElAttribute unknownContent { PARSE.basisList(6); } ;
unknownContent: ENDOFELEMENT { PARSE.intListFull(); } | GREATERTHAN intList UNKNOWNEND ;

numberOfElAttribute: NUMBEROFELATT quotedInteger { PARSE.beginIntList($2); } ;

/* ------------------------------------------------- general-language lists */

intList: elRun { PARSE.intListFull(); } | base64Data ;

elRun: %empty | elRun el ;

el: ELSTART { PARSE.elStart(); } elAttributes GREATERTHAN INTEGER ELEND { PARSE.storeEl($5); } ;

elAttributes: %empty | elAttributes elAttribute ;
elAttribute: MULTATT quotedInteger
    {
        PARSE.once(kyglData->multSeen, "only one mult attribute allowed");
        PARSE.require($2 >= 1, "mult must be positive");
        kyglData->mult = $2;
    }
    | INCRATT quotedInteger
    {
        PARSE.once(kyglData->incrSeen, "only one incr attribute allowed");
        kyglData->incr = $2;
    } ;

base64Data: BASE64BINARYDATASTART SIZEOFATT quotedInteger { kyglData->sizeOf = $3; } base64Content ;
base64Content: ENDOFELEMENT { PARSE.base64Expected(); }
    | GREATERTHAN BASE64BINARYDATAEND { PARSE.base64Expected(); }
    | GREATERTHAN elementText BASE64BINARYDATAEND { PARSE.storeBase64($2); } ;

/* --------------------------------------------------------- solverOptions */

solverOptions: SOLVEROPTIONSSTART NUMBEROFSOLVEROPTIONSATT quotedInteger
    {
        PARSE.checkCount($3, "number of solver options cannot be negative");
        PARSE.require(kyoption->setNumberOfSolverOptions($3), "setNumberOfSolverOptions failed");
        parserData->numberOfSolverOptions = $3;
        parserData->solverOptionsComplete = 0;
    }
    solverOptionsBody ;
solverOptionsBody: ENDOFELEMENT
    {
        PARSE.require(parserData->numberOfSolverOptions == 0, "expected at least one <solverOption> element");
    }
    | GREATERTHAN solverOptionList SOLVEROPTIONSEND
    {
        PARSE.require(parserData->solverOptionsComplete == parserData->numberOfSolverOptions,
                      "fewer <solverOption> elements than specified");
    } ;
solverOptionList: %empty | solverOptionList solverOption ;

solverOption: SOLVEROPTIONSTART
    {
        parserData->clearAttributes();
        parserData->listCount = 0;
        parserData->listFilled = 0;
        parserData->texts.clear();
    }
    solverOptionAttributes { PARSE.require(parserData->nameSeen, "name attribute must be present"); }
    solverOptionContent
    {
        PARSE.require(kyoption->setSolverOptionContent(parserData->solverOptionsComplete, parserData->listCount,
                                                       parserData->name, parserData->value, parserData->solver,
                                                       parserData->category, parserData->type,
                                                       parserData->description, parserData->texts.data()),
                      "setSolverOptionContent failed");
        PARSE.releaseEntries();
        ++parserData->solverOptionsComplete;
    } ;
solverOptionAttributes: solverOptionAttribute | solverOptionAttributes solverOptionAttribute ;
solverOptionAttribute: nameOnce | valueOnce | solverOnce | categoryOnce | typeOnce | descriptionOnce
    | NUMBEROFITEMSATT quotedInteger
    {
        PARSE.once(parserData->numberOfItemsSeen, "only one numberOfItems attribute allowed");
        PARSE.checkCount($2, "number of items cannot be negative");
        parserData->listCount = $2;
        parserData->texts.assign(static_cast<std::size_t>($2), std::string());
    } ;
solverOptionContent: ENDOFELEMENT { PARSE.atLeastOne("expected at least one <item> element"); }
    | GREATERTHAN SOLVEROPTIONEND { PARSE.atLeastOne("expected at least one <item> element"); }
    | GREATERTHAN items SOLVEROPTIONEND { PARSE.noFewer("fewer <item> elements than specified"); } ;
items: item | items item ;
item: ITEMSTARTANDEND { PARSE.itemStart(); PARSE.textEntry(""); }
    | ITEMEMPTY { PARSE.itemStart(); PARSE.textEntry(""); }
    | ITEMSTART { PARSE.itemStart(); } ITEMTEXT ITEMEND { PARSE.textEntry($3); } ;

%%
