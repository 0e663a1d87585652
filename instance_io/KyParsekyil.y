/* Grammar of the part of a KyiL document after the bulk sections:
 * quadraticCoefficients, nonlinearExpressions, timeDomain and the end tags
 * of instanceData and kyil. The actions store straight into the instance,
 * build one expression tree per nl and check counts, repeated attributes
 * and indexes; their bookkeeping lives in KyiLParserData. Every failure
 * raises ErrorClass through kyilerror. */

%code requires {
class KyInstance;
class KyiLParserData;
class KynLNode;

// A digit string: an int where the grammar needs one, a double where it
// allows one.
struct KyilInteger {
    int value;
    bool fitsInt;
    double number;
};
}

%code provides {
[[noreturn]] void kyilerror(KYILLTYPE* location, KyInstance* instance, KyiLParserData* parserData,
                            const char* message);
}

%code {
#include "foundation/KyErrorClass.h"
#include "instance/KyExpressionTree.h"
#include "instance/KyInstance.h"
#include "instance/KynLNode.h"
#include "instance_io/KyiLParserData.h"

#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

int kyillex(KYILSTYPE* value, KYILLTYPE* location, void* scanner);
int kyilget_lineno(void* scanner);
char* kyilget_text(void* scanner);

#define KYIL_SCANNER parserData->scanner

// The stacks live in the parser's frame at their full depth, so a failure
// raised from an action or from the scanner leaves no stack memory behind.
#define YYINITDEPTH 10000
// A syntax-error text longer than bison's own buffer is allocated; on the
// parser's frame it goes with the exception kyilerror throws.
#define YYSTACK_USE_ALLOCA 1

namespace {

// Shortest texts of the elements that a count announces, for the bound on
// how many of them the rest of the document could hold.
constexpr std::size_t kShortestQTerm = sizeof("<qTerm idx=\"0\" idxOne=\"0\" idxTwo=\"0\"/>") - 1;
constexpr std::size_t kShortestNl = sizeof("<nl idx=\"0\"><E/></nl>") - 1;
constexpr std::size_t kShortestStage = sizeof("<stage/>") - 1;

// The state every action works on.
struct Grammar {
    KyInstance* instance;
    KyiLParserData* data;

    [[noreturn]] void fail(const char* message) const { kyilerror(nullptr, instance, data, message); }

    InstanceData& instanceData() const { return *instance->instanceData; }
    int variableCount() const { return instanceData().variables->numberOfVariables; }
    int constraintCount() const { return instanceData().constraints->numberOfConstraints; }
    int objectiveCount() const { return instanceData().objectives->numberOfObjectives; }
    bool isRow(int row) const { return row >= -objectiveCount() && row < constraintCount(); }

    void checkQuotes(const char* open, const char* close) const {
        if (*open != *close) fail("start and end quotes are not the same");
    }
    int intOf(const KyilInteger& integer) const {
        if (!integer.fitsInt) fail("integer value outside the range of an int");
        return integer.value;
    }
    void checkCountFits(int count, std::size_t shortest, const char* message) const {
        if (count > 0 && static_cast<std::size_t>(count) > data->grammarTextLength / shortest) fail(message);
    }
    void checkVariableIndex(int index) const {
        if (index >= variableCount()) fail("variable index exceeds number of variables");
        if (index < 0) fail("variable index cannot be negative");
    }
    void markSeen(bool& seen, const char* message) const {
        if (seen) fail(message);
        seen = true;
    }
    KyExpressionTree* currentTree() const {
        return instanceData().nonlinearExpressions->nl[data->nlCount]->expressionTree;
    }
};

// n new default entries in a fresh slot array.
template <class Entry>
void makeEntries(Entry**& slots, int& count, int n) {
    if (n <= 0) return;
    slots = new Entry*[n]();
    count = n;
    for (int i = 0; i < n; ++i) slots[i] = new Entry();
}

// ---- quadratic terms

void startQuadraticTerms(const Grammar& g, int count) {
    if (count < 0) g.fail("the number of quadratic terms cannot be negative");
    g.checkCountFits(count, kShortestQTerm,
                     "numberOfQuadraticTerms asks for more <qTerm> elements than the rest of the text can hold");
    QuadraticCoefficients* terms = g.instanceData().quadraticCoefficients;
    makeEntries(terms->qTerm, terms->numberOfQuadraticTerms, count);
}

QuadraticTerm& currentTerm(const Grammar& g) {
    return *g.instanceData().quadraticCoefficients->qTerm[g.data->qTermCount];
}

void startQTerm(const Grammar& g) {
    if (g.data->qTermCount >= g.instanceData().quadraticCoefficients->numberOfQuadraticTerms)
        g.fail("too many QuadraticTerms");
}

void setQTermRow(const Grammar& g, int row) {
    if (!g.isRow(row)) g.fail("qTerm idx is not the index of an objective or a constraint");
    currentTerm(g).idx = row;
    g.markSeen(g.data->qTermIdxSeen, "too many qTerm idx attributes");
}

void setQTermVariable(const Grammar& g, int& field, int index, bool& seen, const char* repeated) {
    g.checkVariableIndex(index);
    field = index;
    g.markSeen(seen, repeated);
}

void setQTermCoef(const Grammar& g, double coef) {
    currentTerm(g).coef = coef;
    g.markSeen(g.data->qTermCoefSeen, "too many qTerm coef attributes");
}

void endQTerm(const Grammar& g) {
    KyiLParserData* d = g.data;
    ++d->qTermCount;
    if (!d->qTermIdxSeen) g.fail("the qTerm attribute idx is required");
    if (!d->qTermIdxOneSeen) g.fail("the qTerm attribute idxOne is required");
    if (!d->qTermIdxTwoSeen) g.fail("the qTerm attribute idxTwo is required");
    d->qTermIdxSeen = d->qTermIdxOneSeen = d->qTermIdxTwoSeen = d->qTermCoefSeen = false;
}

void endQuadraticTerms(const Grammar& g) {
    if (g.data->qTermCount < g.instanceData().quadraticCoefficients->numberOfQuadraticTerms)
        g.fail("actual number of qterms less than numberOfQuadraticTerms");
}

// ---- nonlinear expressions

void startNonlinearExpressions(const Grammar& g, int count) {
    if (count < 0) g.fail("the number of nonlinear expressions cannot be negative");
    g.checkCountFits(count, kShortestNl,
                     "numberOfNonlinearExpressions asks for more <nl> elements than the rest of the text can hold");
    g.data->nlDeclared = count;
    NonlinearExpressions* expressions = g.instanceData().nonlinearExpressions;
    makeEntries(expressions->nl, expressions->numberOfNonlinearExpressions, count);
}

void startNl(const Grammar& g) {
    if (g.data->nlCount >= g.data->nlDeclared) g.fail("actual number of nl terms greater than number attribute");
}

void setNlRow(const Grammar& g, int row) {
    if (!g.isRow(row)) g.fail("nl idx is not the index of an objective or a constraint");
    Nl* nl = g.instanceData().nonlinearExpressions->nl[g.data->nlCount];
    nl->idx = row;
    nl->expressionTree = new KyExpressionTree();
}

// Links the nodes of the nl into its tree, which owns them from now on.
void endNl(const Grammar& g) {
    std::vector<KynLNode*>& nodes = g.data->nodePrefix;
    g.currentTree()->root = nodes.front()->createExpressionTreeFromPrefix(nodes);
    nodes.clear();
    ++g.data->nlCount;
}

void endNonlinearExpressions(const Grammar& g) {
    if (g.data->nlCount < g.data->nlDeclared) g.fail("actual number of nl terms less than number attribute");
}

// A new node, entered in the prefix list at once so that a failure before
// its tree is complete still finds it.
template <class Node>
Node* openNode(const Grammar& g) {
    auto node = std::make_unique<Node>();
    g.data->nodePrefix.push_back(node.get());
    return node.release();
}

template <class Node>
void openNary(const Grammar& g, std::vector<KynLNode*>& open) {
    open.push_back(openNode<Node>(g));
}

void countChild(std::vector<KynLNode*>& open) { ++open.back()->childCount; }

void closeNary(std::vector<KynLNode*>& open) {
    KynLNode* node = open.back();
    node->children = new KynLNode*[node->childCount]();
    open.pop_back();
}

void markRetape(const Grammar& g) { g.currentTree()->mustRetape = true; }

void setNumberType(const Grammar& g, const char* type) {
    g.data->currentNumberNode->type = type;
    g.markSeen(g.data->numberTypeSeen, "too many number type attributes");
}

void setNumberValue(const Grammar& g, double value) {
    g.data->currentNumberNode->value = value;
    g.markSeen(g.data->numberValueSeen, "too many number value attributes");
}

void setNumberId(const Grammar& g, const char* id) {
    g.data->currentNumberNode->id = id;
    g.markSeen(g.data->numberIdSeen, "too many number id attributes");
}

void endNumberStartTag(const Grammar& g) {
    g.data->numberTypeSeen = g.data->numberValueSeen = g.data->numberIdSeen = false;
}

KynLNode* openVariable(const Grammar& g) {
    KynLNodeVariable* node = openNode<KynLNodeVariable>(g);
    g.data->currentVariableNode = node;
    return node;
}

void setVariableCoef(const Grammar& g, double coef) {
    g.data->currentVariableNode->coef = coef;
    g.markSeen(g.data->variableCoefSeen, "too many variable coef attributes");
}

void setVariableIdx(const Grammar& g, int index) {
    g.checkVariableIndex(index);
    g.data->currentVariableNode->idx = index;
    g.markSeen(g.data->variableIdxSeen, "too many variable idx attributes");
}

// The flags belong to the start tag: a variable nested in this one has
// attributes of its own.
void endVariableStartTag(const Grammar& g) {
    if (!g.data->variableIdxSeen) g.fail("the variable attribute idx is required");
    g.data->variableIdxSeen = g.data->variableCoefSeen = false;
}

void giveVariableOneChild(KynLNode* variable) {
    variable->childCount = 1;
    variable->children = new KynLNode*[1]();
}

// ---- time domain

struct StageSetText {
    const char* negative;
    const char* tooMany;
    const char* duplicateCount;
    const char* outOfRange;
    const char* listMissing;
    const char* noListExpected;
    const char* tooFew;
};

const StageSetText kStageVariablesText = {
    "number of variables cannot be negative", "too many variables in this stage",
    "duplicate attribute numberOfVariables", "variable index out of range", "varlist missing",
    "no varlist expected", "too few variables supplied"};
const StageSetText kStageConstraintsText = {
    "number of constraints cannot be negative", "too many constraints in this stage",
    "duplicate attribute numberOfConstraints", "constraint index out of range", "conlist missing",
    "no conlist expected", "too few constraints supplied"};
const StageSetText kStageObjectivesText = {
    "number of objectives cannot be negative", "too many objectives in this stage",
    "duplicate attribute numberOfObjectives", "objective index out of range", "objlist missing",
    "no objlist expected", "too few objectives supplied"};

// One of the three sets of the current stage, with its bookkeeping and the
// indexes it may hold: a run from startIdx goes upwards for variables and
// constraints, downwards for objectives.
template <class Entry>
struct StageSet {
    int& count;
    Entry**& entries;
    bool& startIdxSeen;
    int& startIdx;
    int& read;
    const StageSetText& text;
    int lowest;
    int highest;
    int step;
    int limit;

    bool holds(long long index) const { return index >= lowest && index <= highest; }
};

TimeDomainStage& currentStage(const Grammar& g) {
    return *g.instanceData().timeDomain->stages->stage[g.data->stageCount];
}

StageSet<TimeDomainStageVar> stageVariables(const Grammar& g) {
    TimeDomainStageVariables& set = *currentStage(g).variables;
    KyiLParserData& d = *g.data;
    return {set.numberOfVariables, set.var, d.stageVarStartIdxSeen, d.stageVarStartIdx, d.stageVarsRead,
            kStageVariablesText, 0, g.variableCount() - 1, 1, g.variableCount()};
}

StageSet<TimeDomainStageCon> stageConstraints(const Grammar& g) {
    TimeDomainStageConstraints& set = *currentStage(g).constraints;
    KyiLParserData& d = *g.data;
    return {set.numberOfConstraints, set.con, d.stageConStartIdxSeen, d.stageConStartIdx, d.stageConsRead,
            kStageConstraintsText, 0, g.constraintCount() - 1, 1, g.constraintCount()};
}

StageSet<TimeDomainStageObj> stageObjectives(const Grammar& g) {
    TimeDomainStageObjectives& set = *currentStage(g).objectives;
    KyiLParserData& d = *g.data;
    return {set.numberOfObjectives, set.obj, d.stageObjStartIdxSeen, d.stageObjStartIdx, d.stageObjsRead,
            kStageObjectivesText, -g.objectiveCount(), -1, -1, g.objectiveCount()};
}

template <class Entry>
void setStageSetCount(const Grammar& g, StageSet<Entry> set, int count) {
    if (count < 0) g.fail(set.text.negative);
    if (count > set.limit) g.fail(set.text.tooMany);
    if (count == 0) return;
    if (set.count != 0) g.fail(set.text.duplicateCount);
    makeEntries(set.entries, set.count, count);
}

template <class Entry>
void setStageSetStart(const Grammar& g, StageSet<Entry> set, int start) {
    if (set.startIdxSeen) g.fail("duplicate attribute");
    if (!set.holds(start)) g.fail(set.text.outOfRange);
    set.startIdxSeen = true;
    set.startIdx = start;
}

// A set element without children: the run from startIdx, or nothing.
template <class Entry>
void endEmptyStageSet(const Grammar& g, StageSet<Entry> set) {
    if (!set.startIdxSeen) {
        if (set.count > 0) g.fail(set.text.listMissing);
        return;
    }
    for (int i = 0; i < set.count; ++i) {
        const long long index = set.startIdx + static_cast<long long>(set.step) * i;
        if (!set.holds(index)) g.fail(set.text.outOfRange);
        set.entries[i]->idx = static_cast<int>(index);
    }
}

template <class Entry>
void startStageSetEntry(const Grammar& g, StageSet<Entry> set) {
    if (set.startIdxSeen) g.fail(set.text.noListExpected);
}

template <class Entry>
void addStageSetEntry(const Grammar& g, StageSet<Entry> set, int index) {
    if (!set.holds(index)) g.fail(set.text.outOfRange);
    if (set.read >= set.count) g.fail(set.text.tooMany);
    set.entries[set.read++]->idx = index;
}

template <class Entry>
void endStageSetList(const Grammar& g, StageSet<Entry> set) {
    if (set.read < set.count) g.fail(set.text.tooFew);
}

void startTimeDomain(const Grammar& g) {
    InstanceData& data = g.instanceData();
    delete data.timeDomain;
    data.timeDomain = nullptr;
    data.timeDomain = new TimeDomain();
}

void startStages(const Grammar& g) { g.instanceData().timeDomain->stages = new TimeDomainStages(); }

void setStageCount(const Grammar& g, int count) {
    if (count < 1) g.fail("number of stages must be positive");
    g.checkCountFits(count, kShortestStage,
                     "numberOfStages asks for more <stage> elements than the rest of the text can hold");
    TimeDomainStages* stages = g.instanceData().timeDomain->stages;
    makeEntries(stages->stage, stages->numberOfStages, count);
    for (int i = 0; i < count; ++i) {
        TimeDomainStage* stage = stages->stage[i];
        stage->variables = new TimeDomainStageVariables();
        stage->constraints = new TimeDomainStageConstraints();
        stage->objectives = new TimeDomainStageObjectives();
    }
}

void startStage(const Grammar& g) {
    if (g.data->stageCount >= g.instanceData().timeDomain->stages->numberOfStages) g.fail("too many stages");
}

// A stage without an objectives element holds every objective.
void endStage(const Grammar& g) {
    KyiLParserData& d = *g.data;
    if (!d.stageHasObjectives) {
        TimeDomainStageObjectives& set = *currentStage(g).objectives;
        makeEntries(set.obj, set.numberOfObjectives, g.objectiveCount());
        for (int i = 0; i < set.numberOfObjectives; ++i) set.obj[i]->idx = -(i + 1);
    }
    ++d.stageCount;
    d.stageHasVariables = d.stageHasConstraints = d.stageHasObjectives = false;
    d.stageVarStartIdxSeen = d.stageConStartIdxSeen = d.stageObjStartIdxSeen = false;
    d.stageVarStartIdx = d.stageConStartIdx = d.stageObjStartIdx = 0;
    d.stageVarsRead = d.stageConsRead = d.stageObjsRead = 0;
}

// Marks each member of every stage with the stage's position; members
// gives a stage's count and entries. A member already marked belongs to two
// stages, a failure unless twoStages is null (then it keeps its first).
// Returns the number of members.
template <class Members>
int assignStages(const Grammar& g, std::vector<int>& stageOf, bool objectiveRows, Members members,
                 const char* twoStages) {
    int total = 0;
    const TimeDomainStages& stages = *g.instanceData().timeDomain->stages;
    for (int s = 0; s < stages.numberOfStages; ++s) {
        const auto [count, entries] = members(*stages.stage[s]);
        for (int i = 0; i < count; ++i) {
            const int index = entries[i]->idx;
            int& mark = stageOf[static_cast<std::size_t>(objectiveRows ? -index - 1 : index)];
            if (mark == -1)
                mark = s;
            else if (twoStages != nullptr)
                g.fail(twoStages);
        }
        total += count;
    }
    return total;
}

void endStages(const Grammar& g) {
    KyiLParserData& d = *g.data;
    const TimeDomainStages& stages = *g.instanceData().timeDomain->stages;
    if (d.stageCount < stages.numberOfStages) g.fail("actual number of stages less than numberOfStages");
    d.variableStage.assign(static_cast<std::size_t>(g.variableCount()), -1);
    d.constraintStage.assign(static_cast<std::size_t>(g.constraintCount()), -1);
    d.objectiveStage.assign(static_cast<std::size_t>(g.objectiveCount()), -1);
    d.stagedVariableTotal = assignStages(
        g, d.variableStage, false,
        [](const TimeDomainStage& s) { return std::make_pair(s.variables->numberOfVariables, s.variables->var); },
        "variable belongs to two stages");
    if (d.stagedVariableTotal != g.variableCount()) g.fail("some variables not assigned to any stage");
    d.stagedConstraintTotal = assignStages(
        g, d.constraintStage, false,
        [](const TimeDomainStage& s) { return std::make_pair(s.constraints->numberOfConstraints, s.constraints->con); },
        "constraint belongs to two stages");
    if (d.stagedConstraintTotal != g.constraintCount()) g.fail("some constraints not assigned to any stage");
    assignStages(
        g, d.objectiveStage, true,
        [](const TimeDomainStage& s) { return std::make_pair(s.objectives->numberOfObjectives, s.objectives->obj); },
        nullptr);
    for (int stage : d.objectiveStage)
        if (stage == -1) g.fail("some objectives not assigned to any stage");
}

void startInterval(const Grammar& g) {
    TimeDomain* timeDomain = g.instanceData().timeDomain;
    delete timeDomain->interval;
    timeDomain->interval = nullptr;
    timeDomain->interval = new TimeDomainInterval();
}

void setIntervalHorizon(const Grammar& g, double horizon) {
    g.markSeen(g.data->intervalHorizonSeen, "too many interval horizon attributes");
    g.data->intervalHorizon = horizon;
}

void setIntervalStart(const Grammar& g, double start) {
    g.markSeen(g.data->intervalStartSeen, "too many interval start attributes");
    g.data->intervalStart = start;
}

void endInterval(const Grammar& g) {
    g.data->intervalHorizonSeen = g.data->intervalStartSeen = false;
    std::cout << "Interval not yet supported.\n\n";
}

} // namespace

#define GRAMMAR (Grammar{instance, parserData})
}

%define api.pure full
%define api.prefix {kyil}
%define parse.error verbose
%locations
%parse-param {KyInstance* instance} {KyiLParserData* parserData}
%lex-param {void* KYIL_SCANNER}

%union {
    int ival;
    KyilInteger integer;
    double dval;
    char* sval;
    KynLNode* node;
}

%token KYIL_EOF 0 "$end"
%token <sval> QUOTE 258 ATTRIBUTETEXT 259
%token <integer> INTEGER 260
%token <dval> DOUBLE 261
%token KYILEND 262 INSTANCEDATAEND 263 INSTANCEDATASTARTEND 264 VALUEATT 265
%token NUMBEROFNONLINEAREXPRESSIONS 266 IDXONEATT 267 IDXTWOATT 268 COEFATT 269 IDATT 270
%token TIMESSTART 271 TIMESEND 272 NUMBERSTART 273 NUMBEREND 274 NUMBEROFQTERMSATT 275 IDXATT 276
%token TYPEATT 277 QTERMSTART 278 QTERMEND 279 QUADRATICCOEFFICIENTSSTART 280 QUADRATICCOEFFICIENTSEND 281
%token NONLINEAREXPRESSIONSSTART 282 NONLINEAREXPRESSIONSEND 283 NLSTART 284 NLEND 285
%token POWERSTART 286 POWEREND 287 PLUSSTART 288 PLUSEND 289 MINUSSTART 290 MINUSEND 291
%token DIVIDESTART 292 DIVIDEEND 293 LNSTART 294 LNEND 295 SQRTSTART 296 SQRTEND 297
%token SUMSTART 298 SUMEND 299 PRODUCTSTART 300 PRODUCTEND 301 ENDOFELEMENT 302 EXPSTART 303 EXPEND 304
%token NEGATESTART 305 NEGATEEND 306 IFSTART 307 IFEND 308 SQUARESTART 309 SQUAREEND 310
%token COSSTART 311 COSEND 312 SINSTART 313 SINEND 314 GREATERTHAN 315 VARIABLESTART 316 VARIABLEEND 317
%token ABSSTART 318 ABSEND 319 ERFSTART 320 ERFEND 321 MAXSTART 322 MAXEND 323 ALLDIFFSTART 324 ALLDIFFEND 325
%token MINSTART 326 MINEND 327 ESTART 328 EEND 329 PISTART 330 PIEND 331
%token TIMEDOMAINSTART 332 TIMEDOMAINEND 333 STAGESSTART 334 STAGESEND 335 STAGESTART 336 STAGEEND 337
%token NAMEATT 338 NUMBEROFSTAGESATT 339 HORIZONATT 340 STARTATT 341
%token VARIABLESSTART 342 CONSTRAINTSSTART 343 OBJECTIVESSTART 344
%token VARIABLESEND 345 CONSTRAINTSEND 346 OBJECTIVESEND 347
%token NUMBEROFVARIABLESATT 348 NUMBEROFCONSTRAINTSATT 349 NUMBEROFOBJECTIVESATT 350 STARTIDXATT 351
%token VARSTART 352 VAREND 353 CONSTART 354 CONEND 355 OBJSTART 356 OBJEND 357 INTERVALSTART 358 INTERVALEND 359

%type <ival> quotedInteger unquotedInteger
%type <dval> quotedNumber quotedDouble
%type <node> variableStart

%%

document
    : quadraticCoefficients nonlinearExpressions timeDomain instanceDataEnd
      { parserData->instanceDataEnded = true; }
      KYILEND
      { parserData->instanceDataEnded = false; }
    ;

instanceDataEnd: INSTANCEDATAEND | INSTANCEDATASTARTEND ;

quotedInteger: QUOTE INTEGER QUOTE { GRAMMAR.checkQuotes($1, $3); $$ = GRAMMAR.intOf($2); } ;
quotedNumber
    : QUOTE DOUBLE QUOTE { GRAMMAR.checkQuotes($1, $3); $$ = $2; }
    | QUOTE INTEGER QUOTE { GRAMMAR.checkQuotes($1, $3); $$ = $2.number; }
    ;
quotedDouble: QUOTE DOUBLE QUOTE { GRAMMAR.checkQuotes($1, $3); $$ = $2; } ;
/* The stage sets do not compare their quotes. */
unquotedInteger: QUOTE INTEGER QUOTE { $$ = GRAMMAR.intOf($2); } ;

/* ---- quadratic terms */

quadraticCoefficients
    : %empty
    | QUADRATICCOEFFICIENTSSTART NUMBEROFQTERMSATT quotedInteger { startQuadraticTerms(GRAMMAR, $3); }
      GREATERTHAN qTerms QUADRATICCOEFFICIENTSEND { endQuadraticTerms(GRAMMAR); }
    ;

qTerms: qTerm | qTerms qTerm ;

qTerm: QTERMSTART { startQTerm(GRAMMAR); } qTermAttributes qTermEnd { endQTerm(GRAMMAR); } ;

qTermEnd: ENDOFELEMENT | GREATERTHAN QTERMEND ;

qTermAttributes: %empty | qTermAttributes qTermAttribute ;

qTermAttribute
    : IDXONEATT quotedInteger
      { setQTermVariable(GRAMMAR, currentTerm(GRAMMAR).idxOne, $2, parserData->qTermIdxOneSeen, "too many qTerm idxOne attributes"); }
    | IDXTWOATT quotedInteger
      { setQTermVariable(GRAMMAR, currentTerm(GRAMMAR).idxTwo, $2, parserData->qTermIdxTwoSeen, "too many qTerm idxTwo attributes"); }
    | COEFATT quotedNumber { setQTermCoef(GRAMMAR, $2); }
    | IDXATT quotedInteger { setQTermRow(GRAMMAR, $2); }
    ;

/* ---- nonlinear expressions */

nonlinearExpressions
    : %empty
    | NONLINEAREXPRESSIONSSTART NUMBEROFNONLINEAREXPRESSIONS quotedInteger { startNonlinearExpressions(GRAMMAR, $3); }
      GREATERTHAN nls NONLINEAREXPRESSIONSEND { endNonlinearExpressions(GRAMMAR); }
    ;

nls: %empty | nls nl ;

nl: NLSTART { startNl(GRAMMAR); } IDXATT quotedInteger { setNlRow(GRAMMAR, $4); } GREATERTHAN node { endNl(GRAMMAR); } NLEND ;

node
    : number | variable | times | plus | sum | minus | negate | divide | power | product | ln | squareRoot
    | square | sin | cos | exp | if | abs | erf | max | min | E | PI | allDiff
    ;

times: TIMESSTART { openNode<KynLNodeTimes>(GRAMMAR); } node node TIMESEND ;
plus: PLUSSTART { openNode<KynLNodePlus>(GRAMMAR); } node node PLUSEND ;
minus: MINUSSTART { openNode<KynLNodeMinus>(GRAMMAR); } node node MINUSEND ;
divide: DIVIDESTART { openNode<KynLNodeDivide>(GRAMMAR); } node node DIVIDEEND ;
power: POWERSTART { openNode<KynLNodePower>(GRAMMAR); } node node POWEREND ;

negate: NEGATESTART { openNode<KynLNodeNegate>(GRAMMAR); } node NEGATEEND ;
ln: LNSTART { openNode<KynLNodeLn>(GRAMMAR); } node LNEND ;
squareRoot: SQRTSTART { openNode<KynLNodeSqrt>(GRAMMAR); } node SQRTEND ;
square: SQUARESTART { openNode<KynLNodeSquare>(GRAMMAR); } node SQUAREEND ;
cos: COSSTART { openNode<KynLNodeCos>(GRAMMAR); } node COSEND ;
sin: SINSTART { openNode<KynLNodeSin>(GRAMMAR); } node SINEND ;
exp: EXPSTART { openNode<KynLNodeExp>(GRAMMAR); } node EXPEND ;
abs: ABSSTART { openNode<KynLNodeAbs>(GRAMMAR); } node ABSEND { markRetape(GRAMMAR); } ;
erf: ERFSTART { openNode<KynLNodeErf>(GRAMMAR); } node ERFEND ;

if: IFSTART { openNode<KynLNodeIf>(GRAMMAR); } node node node IFEND { markRetape(GRAMMAR); } ;

sum: SUMSTART { openNary<KynLNodeSum>(GRAMMAR, parserData->sumNodes); } sumChildren SUMEND
     { closeNary(parserData->sumNodes); } ;
sumChildren: node { countChild(parserData->sumNodes); } | sumChildren node { countChild(parserData->sumNodes); } ;

allDiff: ALLDIFFSTART { openNary<KynLNodeAllDiff>(GRAMMAR, parserData->allDiffNodes); } allDiffChildren ALLDIFFEND
         { closeNary(parserData->allDiffNodes); markRetape(GRAMMAR); } ;
allDiffChildren: node { countChild(parserData->allDiffNodes); }
               | allDiffChildren node { countChild(parserData->allDiffNodes); } ;

product: PRODUCTSTART { openNary<KynLNodeProduct>(GRAMMAR, parserData->productNodes); } productChildren PRODUCTEND
         { closeNary(parserData->productNodes); } ;
productChildren: node { countChild(parserData->productNodes); }
               | productChildren node { countChild(parserData->productNodes); } ;

max: MAXSTART { openNary<KynLNodeMax>(GRAMMAR, parserData->maxNodes); } maxChildren MAXEND
     { closeNary(parserData->maxNodes); markRetape(GRAMMAR); } ;
maxChildren: node { countChild(parserData->maxNodes); } | maxChildren node { countChild(parserData->maxNodes); } ;

min: MINSTART { openNary<KynLNodeMin>(GRAMMAR, parserData->minNodes); } minChildren MINEND
     { closeNary(parserData->minNodes); markRetape(GRAMMAR); } ;
minChildren: node { countChild(parserData->minNodes); } | minChildren node { countChild(parserData->minNodes); } ;

E: ESTART { openNode<KynLNodeE>(GRAMMAR); } eEnd ;
eEnd: ENDOFELEMENT | GREATERTHAN EEND ;
PI: PISTART { openNode<KynLNodePI>(GRAMMAR); } piEnd ;
piEnd: ENDOFELEMENT | GREATERTHAN PIEND ;

number: NUMBERSTART { parserData->currentNumberNode = openNode<KynLNodeNumber>(GRAMMAR); } numberAttributes numberEnd ;

numberEnd
    : ENDOFELEMENT { endNumberStartTag(GRAMMAR); }
    | GREATERTHAN { endNumberStartTag(GRAMMAR); } NUMBEREND
    ;

numberAttributes: %empty | numberAttributes numberAttribute ;

numberAttribute
    : TYPEATT ATTRIBUTETEXT QUOTE { setNumberType(GRAMMAR, $2); }
    | VALUEATT quotedNumber { setNumberValue(GRAMMAR, $2); }
    | IDATT ATTRIBUTETEXT QUOTE { setNumberId(GRAMMAR, $2); }
    ;

variable
    : variableStart ENDOFELEMENT
    | variableStart GREATERTHAN VARIABLEEND
    | variableStart GREATERTHAN node { giveVariableOneChild($1); } VARIABLEEND
    ;

variableStart: VARIABLESTART { $<node>$ = openVariable(GRAMMAR); } variableAttributes
               { endVariableStartTag(GRAMMAR); $$ = $<node>2; } ;

variableAttributes: %empty | variableAttributes variableAttribute ;

variableAttribute
    : COEFATT quotedNumber { setVariableCoef(GRAMMAR, $2); }
    | IDXATT quotedInteger { setVariableIdx(GRAMMAR, $2); }
    ;

/* ---- time domain */

timeDomain
    : %empty
    | TIMEDOMAINSTART { startTimeDomain(GRAMMAR); } timeDomainBody
    ;

timeDomainBody
    : %empty
    | ENDOFELEMENT
    | GREATERTHAN TIMEDOMAINEND
    | GREATERTHAN stages TIMEDOMAINEND
    | GREATERTHAN interval TIMEDOMAINEND
    ;

stages: STAGESSTART { startStages(GRAMMAR); } NUMBEROFSTAGESATT quotedInteger { setStageCount(GRAMMAR, $4); }
        GREATERTHAN stageList STAGESEND { endStages(GRAMMAR); } ;

stageList: stage | stageList stage ;

stage: STAGESTART { startStage(GRAMMAR); } stageName stageBody { endStage(GRAMMAR); } ;

stageName: %empty | NAMEATT ATTRIBUTETEXT QUOTE { currentStage(GRAMMAR).name = $2; } ;

stageBody
    : ENDOFELEMENT
    | GREATERTHAN stageVariables stageConstraints stageObjectives STAGEEND
    ;

stageVariables
    : %empty
    | VARIABLESSTART { parserData->stageHasVariables = true; } stageVariablesAttributes stageVariablesEnd
    ;

stageVariablesAttributes: %empty | stageVariablesAttributes stageVariablesAttribute ;

stageVariablesAttribute
    : NUMBEROFVARIABLESATT unquotedInteger { setStageSetCount(GRAMMAR, stageVariables(GRAMMAR), $2); }
    | STARTIDXATT unquotedInteger { setStageSetStart(GRAMMAR, stageVariables(GRAMMAR), $2); }
    ;

stageVariablesEnd
    : ENDOFELEMENT { endEmptyStageSet(GRAMMAR, stageVariables(GRAMMAR)); }
    | GREATERTHAN VARIABLESEND { endEmptyStageSet(GRAMMAR, stageVariables(GRAMMAR)); }
    | GREATERTHAN stageVarList VARIABLESEND { endStageSetList(GRAMMAR, stageVariables(GRAMMAR)); }
    ;

stageVarList: stageVar | stageVarList stageVar ;

stageVar: VARSTART { startStageSetEntry(GRAMMAR, stageVariables(GRAMMAR)); } IDXATT unquotedInteger
          { addStageSetEntry(GRAMMAR, stageVariables(GRAMMAR), $4); } stageVarEnd ;

stageVarEnd: ENDOFELEMENT | GREATERTHAN VAREND ;

stageConstraints
    : %empty
    | CONSTRAINTSSTART { parserData->stageHasConstraints = true; } stageConstraintsAttributes stageConstraintsEnd
    ;

stageConstraintsAttributes: %empty | stageConstraintsAttributes stageConstraintsAttribute ;

stageConstraintsAttribute
    : NUMBEROFCONSTRAINTSATT unquotedInteger { setStageSetCount(GRAMMAR, stageConstraints(GRAMMAR), $2); }
    | STARTIDXATT unquotedInteger { setStageSetStart(GRAMMAR, stageConstraints(GRAMMAR), $2); }
    ;

stageConstraintsEnd
    : ENDOFELEMENT { endEmptyStageSet(GRAMMAR, stageConstraints(GRAMMAR)); }
    | GREATERTHAN CONSTRAINTSEND { endEmptyStageSet(GRAMMAR, stageConstraints(GRAMMAR)); }
    | GREATERTHAN stageConList CONSTRAINTSEND { endStageSetList(GRAMMAR, stageConstraints(GRAMMAR)); }
    ;

stageConList: stageCon | stageConList stageCon ;

stageCon: CONSTART { startStageSetEntry(GRAMMAR, stageConstraints(GRAMMAR)); } IDXATT unquotedInteger
          { addStageSetEntry(GRAMMAR, stageConstraints(GRAMMAR), $4); } stageConEnd ;

stageConEnd: ENDOFELEMENT | GREATERTHAN CONEND ;

stageObjectives
    : %empty
    | OBJECTIVESSTART { parserData->stageHasObjectives = true; } stageObjectivesAttributes stageObjectivesEnd
    ;

stageObjectivesAttributes: %empty | stageObjectivesAttributes stageObjectivesAttribute ;

stageObjectivesAttribute
    : NUMBEROFOBJECTIVESATT unquotedInteger { setStageSetCount(GRAMMAR, stageObjectives(GRAMMAR), $2); }
    | STARTIDXATT unquotedInteger { setStageSetStart(GRAMMAR, stageObjectives(GRAMMAR), $2); }
    ;

stageObjectivesEnd
    : ENDOFELEMENT { endEmptyStageSet(GRAMMAR, stageObjectives(GRAMMAR)); }
    | GREATERTHAN OBJECTIVESEND { endEmptyStageSet(GRAMMAR, stageObjectives(GRAMMAR)); }
    | GREATERTHAN stageObjList OBJECTIVESEND { endStageSetList(GRAMMAR, stageObjectives(GRAMMAR)); }
    ;

stageObjList: stageObj | stageObjList stageObj ;

stageObj: OBJSTART { startStageSetEntry(GRAMMAR, stageObjectives(GRAMMAR)); } IDXATT unquotedInteger
          { addStageSetEntry(GRAMMAR, stageObjectives(GRAMMAR), $4); } stageObjEnd ;

stageObjEnd: ENDOFELEMENT | GREATERTHAN OBJEND ;

interval: INTERVALSTART { startInterval(GRAMMAR); } intervalAttributes intervalEnd { endInterval(GRAMMAR); } ;

intervalAttributes: %empty | intervalAttributes intervalAttribute ;

intervalAttribute
    : HORIZONATT quotedDouble { setIntervalHorizon(GRAMMAR, $2); }
    | STARTATT quotedDouble { setIntervalStart(GRAMMAR, $2); }
    ;

intervalEnd: ENDOFELEMENT | GREATERTHAN INTERVALEND ;

%%

void kyilerror(KYILLTYPE*, KyInstance*, KyiLParserData* parserData, const char* message) {
    // After the end of instanceData only the root's end tag may follow.
    const std::string reason =
        parserData->instanceDataEnded ? std::string("unexpected end of file, expecting </kyil>") : message;
    const char* text = kyilget_text(parserData->scanner);
    throw ErrorClass("PARSER ERROR:  Input is either not valid or well formed: " + reason + "\n\n" +
                     "See line number: " + std::to_string(kyilget_lineno(parserData->scanner)) + "\n" +
                     "The offending text is: " + (text != nullptr ? text : "") + "\n");
}
