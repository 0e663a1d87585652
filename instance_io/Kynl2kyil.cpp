#include "instance_io/Kynl2kyil.h"

#include "foundation/KyErrorClass.h"
#include "foundation/KyGeneral.h"
#include "instance/KyExpressionTree.h"
#include "instance/KyInstance.h"
#include "instance/KynLNode.h"
#include "instance_io/KyiLWriter.h"
#include "instance_io/KyBufferedOutput.h"
#include "instance_io/KynlExpressions.h"
#include "instance_io/KynlHeader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <memory>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

// The library's header defines macros over common names: it comes last,
// and nothing below uses its macros.
#include "asl.h"
#include "nlp.h"
#undef exit

namespace {

// This build's operator numbers (the library's table of 83 entries).
enum Operator {
    kPlus = 0,
    kMinus = 1,
    kMult = 2,
    kDiv = 3,
    kPow = 5,
    kMaxList = 12,
    kAbs = 15,
    kNegate = 16,
    kSqrt = 39,
    kSin = 41,
    kLog = 43,
    kExp = 44,
    kCos = 46,
    kSumList = 54,
    kPowConstantExponent = 76,
    kSquare = 77,
    kConstantPow = 78,
    kNumber = 80,
    kVariable = 82,
    kOperatorCount = 83
};

// Entry i holds i: handed to the reader as its operator table, so that
// every node it builds carries its operator's number in place of a routine.
efunc** numberedOperators()
{
    static efunc* table[kOperatorCount];
    for (std::size_t i = 0; i < kOperatorCount; ++i)
        table[i] = reinterpret_cast<efunc*>(i);
    return table;
}

// A library numbered differently would have its trees misread (x^2.5 read
// as a square): fail loudly instead.
void checkOperatorNumbering()
{
    if (r_ops_ASL[kNumber] != reinterpret_cast<efunc*>(f_OPNUM_ASL))
        throw ErrorClass("The AMPL Solver Library of this build numbers its operators differently: "
                         "entry 80 of its table is not its number operator, so nl files cannot be read");
}

const double kTiny = 1e-12;

double upperBound(double bound)
{
    return bound < DBL_MAX ? bound : DBL_MAX;
}

double lowerBound(double bound)
{
    return bound > -DBL_MAX ? bound : -DBL_MAX;
}

std::string trimmed(const std::string& text)
{
    return text.substr(0, text.find_last_not_of(" \t\r\n") + 1);
}

// The reader's code, with the message it wrote (naming the line) when
// there is one.
std::string readFailure(int code, const std::string& message)
{
    std::string reason;
    switch (code) {
    case ASL_readerr_argerr: reason = "an imported function has bad arguments"; break;
    case ASL_readerr_unavail: reason = "it uses an imported function that is not available"; break;
    case ASL_readerr_corrupt: reason = "it is corrupt"; break;
    case ASL_readerr_CLP: reason = "it uses logical constraints"; break;
    default: reason = "the nl library stopped with error " + std::to_string(code); break;
    }
    const std::string said = trimmed(message);
    return said.empty() ? reason : reason + ": " + said;
}

// Catches what the library writes on its error stream while it reads, to
// be given in the failure text.
class LibraryMessages {
public:
    LibraryMessages() : capture_(open_memstream(&text_, &length_)), saved_(Stderr)
    {
        if (capture_)
            Stderr = capture_;
    }
    ~LibraryMessages()
    {
        release();
        std::free(text_);
    }
    LibraryMessages(const LibraryMessages&) = delete;
    LibraryMessages& operator=(const LibraryMessages&) = delete;

    std::string text()
    {
        release();
        return text_ ? std::string(text_, length_) : std::string();
    }

private:
    void release()
    {
        if (!capture_)
            return;
        Stderr = saved_;
        std::fclose(capture_);
        capture_ = nullptr;
    }

    char* text_ = nullptr;
    std::size_t length_ = 0;
    FILE* capture_;
    FILE* saved_;
};

// The library ends the process through mainexit_ASL on what it cannot read.
// The checks made before each call leave it nothing to end on; should
// something still come, the call is left by a jump and fails instead.
std::jmp_buf* exitJump = nullptr;

// Runs call, which the library may leave by the jump: false then. Only the
// library's C frames and call's own, which holds nothing to destroy, lie
// between the jump and its target.
template <class Call>
bool withoutExit(Call call)
{
    std::jmp_buf jump;
    exitJump = &jump;
    if (setjmp(jump) != 0) {
        exitJump = nullptr;
        return false;
    }
    call();
    exitJump = nullptr;
    return true;
}

// The reader closes the file when it reads to the end, and leaves it open
// when it gives up; it is closed here then (its descriptor still open on
// the same file says that the reader did not close it).
struct OpenFile {
    int descriptor = -1;
    struct stat identity = {};
};

OpenFile openFileOf(FILE* nl)
{
    OpenFile file;
    file.descriptor = fileno(nl);
    if (fstat(file.descriptor, &file.identity) != 0)
        file.descriptor = -1;
    return file;
}

void closeLeftOpen(FILE* nl, const OpenFile& file)
{
    struct stat now = {};
    if (file.descriptor >= 0 && fcntl(file.descriptor, F_GETFD) != -1 && fstat(file.descriptor, &now) == 0 &&
        now.st_ino == file.identity.st_ino && now.st_dev == file.identity.st_dev)
        std::fclose(nl);
}

// An array from the library's allocator, every entry a NaN: what the
// reader leaves a NaN, no segment of the file gave.
double* sentinelArray(std::size_t count)
{
    double* array = static_cast<double*>(mymalloc_ASL(std::max<std::size_t>(count, 1) * sizeof(double)));
    for (std::size_t i = 0; i < count; ++i)
        array[i] = std::numeric_limits<double>::quiet_NaN();
    return array;
}

bool allNumbers(const double* values, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (std::isnan(values[i]))
            return false;
    return true;
}

}  // namespace

// What the library read, and the arrays handed to it (its allocator's, so
// freed here before the library's own memory).
class Kynl2kyil::NlReading {
public:
    std::string fileName;
    std::uintmax_t fileNodes = 0;    // expression nodes as the file holds them
    ASL_fg* asl = nullptr;
    double* values = nullptr;        // the matrix values, column by column
    double* startingPoint = nullptr;
    double* variableBounds = nullptr;
    double* constraintBounds = nullptr;
    std::vector<int> emptyStarts;    // column starts when there are no entries

    explicit NlReading(const std::string& name) : fileName(name) {}
    ~NlReading()
    {
        if (asl == nullptr)
            return;
        Edaginfo& info = asl->i;
        info.A_vals_ = info.X0_ = info.LUv_ = info.LUrhs_ = nullptr;
        std::free(values);
        std::free(startingPoint);
        std::free(variableBounds);
        std::free(constraintBounds);
        ASL* base = reinterpret_cast<ASL*>(asl);
        ASL_free(&base);
    }
    NlReading(const NlReading&) = delete;
    NlReading& operator=(const NlReading&) = delete;

    [[noreturn]] void fail(const std::string& what) const { throw ErrorClass("The nl file " + fileName + " " + what); }

    const Edaginfo& info() const { return asl->i; }
    int* columnStarts() { return info().A_colstarts_ ? info().A_colstarts_ : emptyStarts.data(); }

    void read(const NlHeader& header);
    void checkComplete(const NlHeader& header) const;
};

namespace {

// The operands of an expression node in order: left and right, the left
// alone, or the list of a list operator. Only a max list, whose operands
// lie apart, is copied; the others are read in place.
class Operands {
public:
    Operands(const expr* e, std::uintptr_t code)
    {
        switch (code) {
        case kPlus:
        case kMinus:
        case kMult:
        case kDiv:
        case kPow:
        case kPowConstantExponent:   // its exponent is a number node
        case kConstantPow:           // its base is a number node
            pair_[0] = e->L.e;
            pair_[1] = e->R.e;
            last_ = pair_ + 2;
            break;
        case kSquare:
        case kAbs:
        case kNegate:
        case kSqrt:
        case kSin:
        case kLog:
        case kExp:
        case kCos:
            pair_[0] = e->L.e;
            last_ = pair_ + 1;
            break;
        case kSumList:
            first_ = e->L.ep;
            last_ = e->R.ep;
            break;
        case kMaxList:
            for (const de* d = reinterpret_cast<const expr_va*>(e)->L.d; d->e; ++d)
                apart_.push_back(d->e);
            first_ = apart_.data();
            last_ = first_ + apart_.size();
            break;
        default: break;
        }
    }
    Operands(const Operands&) = delete;
    Operands& operator=(const Operands&) = delete;

    const expr* const* begin() const { return first_; }
    const expr* const* end() const { return last_; }
    std::size_t size() const { return static_cast<std::size_t>(last_ - first_); }
    const expr* operator[](std::size_t k) const { return first_[k]; }

private:
    const expr* pair_[2] = {nullptr, nullptr};
    std::vector<const expr*> apart_;
    const expr* const* first_ = pair_;
    const expr* const* last_ = pair_;
};

// The node for an operator, without children; null for an operator the
// instance has no node for.
KynLNode* nodeFor(std::uintptr_t code)
{
    switch (code) {
    case kPlus: return new KynLNodePlus();
    case kMinus: return new KynLNodeMinus();
    case kMult: return new KynLNodeTimes();
    case kDiv: return new KynLNodeDivide();
    case kPow:
    case kPowConstantExponent:
    case kConstantPow: return new KynLNodePower();
    case kSquare: return new KynLNodeSquare();
    case kMaxList: return new KynLNodeMax();
    case kSumList: return new KynLNodeSum();
    case kAbs: return new KynLNodeAbs();
    case kNegate: return new KynLNodeNegate();
    case kSqrt: return new KynLNodeSqrt();
    case kSin: return new KynLNodeSin();
    case kLog: return new KynLNodeLn();
    case kExp: return new KynLNodeExp();
    case kCos: return new KynLNodeCos();
    default: return nullptr;
    }
}

std::uintptr_t codeOf(const expr* e)
{
    return reinterpret_cast<std::uintptr_t>(e->op);
}

bool isNumber(const expr* e)
{
    return codeOf(e) == kNumber;
}

double numberOf(const expr* e)
{
    return reinterpret_cast<const expr_n*>(e)->v;
}

// Builds the instance's nodes from the reader's expressions. Every use of
// a defined variable gets its own copy of its definition, so a chain of
// definitions each used twice doubles with every link: before a tree is
// built its size is counted (each definition once), and trees beyond a
// budget that grows with the file's own nodes are refused before anything
// is made. Definitions that refer to themselves and nesting beyond a
// depth that the instance's own recursive walks can take are refused too.
class TreeBuilder {
public:
    TreeBuilder(const ASL_fg* asl, const std::string& fileName, std::uintmax_t fileNodes)
        : asl_(asl),
          fileName_(fileName),
          variables_(asl->i.n_var_),
          defined_(asl->i.ncom0_ + asl->i.ncom1_),
          expanding_(static_cast<std::size_t>(defined_), false),
          definedSizes_(static_cast<std::size_t>(defined_), 0),
          nodeBudget_(nodeBudget(fileNodes))
    {
    }

    // A new tree for the expression; the caller owns it.
    KynLNode* buildTree(const expr* e);

private:
    // The trees may hold up to kGrowth times the nodes the file holds, at
    // least kSmallestBudget (built in well under a second) and at most
    // kLargestBudget (some 3 GB with the printed model) unless the file
    // itself holds more; a copy costs about 160 bytes and 0.6 microseconds
    // a node.
    static constexpr std::uintmax_t kGrowth = 100;
    static constexpr std::uintmax_t kSmallestBudget = 100000;
    static constexpr std::uintmax_t kLargestBudget = 20000000;

    static std::uintmax_t nodeBudget(std::uintmax_t fileNodes)
    {
        const std::uintmax_t grown = fileNodes > kLargestBudget / kGrowth ? kLargestBudget : kGrowth * fileNodes;
        return std::max(fileNodes, std::clamp(grown, kSmallestBudget, kLargestBudget));
    }

    // One level of nesting, and one definition being expanded.
    class Level {
    public:
        Level(TreeBuilder& builder, int defined = -1);
        ~Level();
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;

    private:
        TreeBuilder& builder_;
        int defined_;
    };

    struct Definition {
        const expr* body;
        int terms;
        const linpart* linear;
    };

    [[noreturn]] void fail(const std::string& what) const { throw ErrorClass("The nl file " + fileName_ + " " + what); }

    KynLNode* walkTree(const expr* e);
    KynLNode* definedVariable(int d);
    KynLNode* linearTerm(const linpart& term);
    std::uintmax_t sizeOf(const expr* e);
    std::uintmax_t definedSize(int d);
    std::uintmax_t termSize(const linpart& term);
    Definition definition(int d) const;
    int positionOf(const void* node) const;
    int positionOf(const linpart& term) const;

    const ASL_fg* asl_;
    std::string fileName_;
    int variables_;
    int defined_;
    std::vector<bool> expanding_;
    std::vector<std::uintmax_t> definedSizes_;   // 0: not counted yet
    std::uintmax_t nodeBudget_;
    std::uintmax_t nodes_ = 0;
    int depth_ = 0;
};

TreeBuilder::Level::Level(TreeBuilder& builder, int defined) : builder_(builder), defined_(-1)
{
    if (builder_.depth_ >= kNlMaxDepth)
        builder_.fail("nests its expressions and defined variables more than " + std::to_string(kNlMaxDepth) +
                      " deep");
    if (defined >= 0) {
        if (builder_.expanding_[static_cast<std::size_t>(defined)])
            builder_.fail("has a defined variable that refers to itself");
        builder_.expanding_[static_cast<std::size_t>(defined)] = true;
        defined_ = defined;
    }
    ++builder_.depth_;
}

TreeBuilder::Level::~Level()
{
    --builder_.depth_;
    if (defined_ >= 0)
        builder_.expanding_[static_cast<std::size_t>(defined_)] = false;
}

std::uintmax_t saturatingAdd(std::uintmax_t a, std::uintmax_t b)
{
    return a > std::numeric_limits<std::uintmax_t>::max() - b ? std::numeric_limits<std::uintmax_t>::max() : a + b;
}

KynLNode* TreeBuilder::buildTree(const expr* e)
{
    nodes_ = saturatingAdd(nodes_, sizeOf(e));
    if (nodes_ > nodeBudget_)
        fail("expands to more than " + std::to_string(nodeBudget_) +
             " expression nodes (its defined variables are copied at every use)");
    return walkTree(e);
}

// The position of a variable node in the reader's array of variable nodes
// (variables, then defined variables); -1 for an address outside it.
int TreeBuilder::positionOf(const void* node) const
{
    const auto base = reinterpret_cast<std::uintptr_t>(asl_->I.var_e_);
    const auto address = reinterpret_cast<std::uintptr_t>(node);
    if (address < base || (address - base) % sizeof(expr_v) != 0)
        return -1;
    const std::uintptr_t position = (address - base) / sizeof(expr_v);
    return position < static_cast<std::uintptr_t>(variables_) + defined_ ? static_cast<int>(position) : -1;
}

// A linear term of a definition names the value of a variable node.
int TreeBuilder::positionOf(const linpart& term) const
{
    return positionOf(reinterpret_cast<const char*>(term.v.rp) - offsetof(expr_v, v));
}

TreeBuilder::Definition TreeBuilder::definition(int d) const
{
    const int common = asl_->i.ncom0_;
    if (d < common)
        return {asl_->I.cexps_[d].e, asl_->I.cexps_[d].nlin, asl_->I.cexps_[d].L};
    const cexp1& once = asl_->I.cexps1_[d - common];
    return {once.e, once.nlin, once.L};
}

std::uintmax_t TreeBuilder::sizeOf(const expr* e)
{
    Level level(*this);
    const std::uintptr_t code = codeOf(e);
    if (code == kVariable) {
        const int position = positionOf(e);
        if (position < 0)
            fail("refers to a variable outside its variables and defined variables");
        return position < variables_ ? 1 : definedSize(position - variables_);
    }
    std::uintmax_t size = 1;
    for (const expr* operand : Operands(e, code)) {
        if (operand == nullptr)
            fail("has an operator without its operands");
        size = saturatingAdd(size, sizeOf(operand));
    }
    return size;
}

std::uintmax_t TreeBuilder::definedSize(int d)
{
    std::uintmax_t& size = definedSizes_[static_cast<std::size_t>(d)];
    if (size > 0)
        return size;
    Level level(*this, d);
    const Definition definition = this->definition(d);
    std::uintmax_t counted = sizeOf(definition.body);
    if (definition.terms > 0)
        counted = saturatingAdd(counted, 1);   // the sum node
    for (int t = 0; t < definition.terms; ++t)
        counted = saturatingAdd(counted, termSize(definition.linear[t]));
    size = counted;
    return size;
}

std::uintmax_t TreeBuilder::termSize(const linpart& term)
{
    const int position = positionOf(term);
    if (position < 0)
        fail("has a defined variable with a linear term outside its variables");
    if (position < variables_)
        return 1;
    return saturatingAdd(definedSize(position - variables_), term.fac == 1.0 ? 0 : 2);
}

KynLNode* TreeBuilder::walkTree(const expr* e)
{
    Level level(*this);
    const std::uintptr_t code = codeOf(e);
    if (code == kNumber) {
        auto* number = new KynLNodeNumber();
        number->value = numberOf(e);
        return number;
    }
    if (code == kVariable) {
        const int position = positionOf(e);
        if (position >= variables_)
            return definedVariable(position - variables_);
        auto* variable = new KynLNodeVariable();
        variable->idx = position;
        return variable;
    }
    std::unique_ptr<KynLNode> node(nodeFor(code));
    if (!node)
        throw ErrorClass("\n\nERROR:  An unsupported operator found, AMPL operator number =  " +
                         std::to_string(code) + "\n");
    const Operands operands(e, code);
    if (node->arity < 0) {
        node->childCount = static_cast<unsigned int>(operands.size());
        node->children = new KynLNode*[operands.size()]();
    }
    for (std::size_t k = 0; k < operands.size(); ++k)
        node->children[k] = walkTree(operands[k]);
    return node.release();
}

// A definition with linear terms becomes a sum of the terms and its
// expression; a term may name another defined variable, expanded as well.
KynLNode* TreeBuilder::definedVariable(int d)
{
    Level level(*this, d);
    const Definition definition = this->definition(d);
    if (definition.terms <= 0)
        return walkTree(definition.body);
    std::unique_ptr<KynLNode> sum(new KynLNodeSum());
    sum->childCount = static_cast<unsigned int>(definition.terms) + 1;
    sum->children = new KynLNode*[sum->childCount]();
    for (int t = 0; t < definition.terms; ++t)
        sum->children[t] = linearTerm(definition.linear[t]);
    sum->children[definition.terms] = walkTree(definition.body);
    return sum.release();
}

KynLNode* TreeBuilder::linearTerm(const linpart& term)
{
    const int position = positionOf(term);
    if (position < variables_) {
        auto* variable = new KynLNodeVariable();
        variable->idx = position;
        variable->coef = term.fac;
        return variable;
    }
    if (term.fac == 1.0)
        return definedVariable(position - variables_);
    std::unique_ptr<KynLNode> times(new KynLNodeTimes());
    auto* factor = new KynLNodeNumber();
    factor->value = term.fac;
    times->children[0] = factor;
    times->children[1] = definedVariable(position - variables_);
    return times.release();
}

// The checks were made on our reading of the header; they hold for the
// library's only when both read the same counts.
bool readsAlike(const Edaginfo& i, const NlHeader& h)
{
    return i.n_var_ == h.variables && i.n_con_ == h.constraints && i.n_obj_ == h.objectives &&
           i.nzc_ == h.jacobianNonzeros && i.nzo_ == h.gradientNonzeros && i.nlc_ == h.nonlinearConstraints &&
           i.nlo_ == h.nonlinearObjectives && i.n_lcon_ == h.logicalConstraints && i.n_cc_ == h.complementarities &&
           i.nfunc_ == h.importedFunctions && i.nlvc_ == h.nonlinearInConstraints &&
           i.nlvo_ == h.nonlinearInObjectives && i.nlvb_ == h.nonlinearInBoth && i.nlvbi_ == h.integerNonlinearInBoth &&
           i.nlvci_ == h.integerNonlinearInConstraints && i.nlvoi_ == h.integerNonlinearInObjectives &&
           i.nwv_ == h.networkVariables && i.nbv_ == h.binaryVariables && i.niv_ == h.integerVariables &&
           i.comb_ == h.definedInBoth && i.comc_ == h.definedInConstraints && i.como_ == h.definedInObjectives &&
           i.comc1_ == h.definedOnceInConstraints && i.como1_ == h.definedOnceInObjectives;
}

}  // namespace

void Kynl2kyil::NlReading::read(const NlHeader& header)
{
    asl = reinterpret_cast<ASL_fg*>(ASL_alloc(ASL_read_fg));
    Edaginfo& i = asl->i;
    i.return_nofile_ = 1;
    // Never load imported functions from the working directory or $AMPLFUNC.
    i_option_ASL = "-";
    FILE* nl = nullptr;
    {
        LibraryMessages messages;
        ASL* library = reinterpret_cast<ASL*>(asl);
        const ftnlen length = static_cast<ftnlen>(fileName.size());
        if (!withoutExit([&] { nl = jac0dim_ASL(library, fileName.c_str(), length); }))
            fail("cannot be read: the nl library gave up on its header: " + trimmed(messages.text()));
    }
    if (nl == nullptr)
        fail("cannot be opened");
    if (!readsAlike(i, header)) {
        std::fclose(nl);
        fail("has a header that the nl library reads differently");
    }

    KyBufferedOutput out(std::cout);
    out << "number of nonzeros =   " << i.nzc_ << "\n"
        << "number of variable =   " << i.n_var_ << "\n"
        << "number of constraints =   " << i.n_con_ << "\n"
        << "number of objs =   " << i.n_obj_ << "\n"
        << "number of ranges =   " << i.nranges_ << "\n"
        << "number of equations =   " << i.n_eqn_ << "\n"
        << "Start f_read()\n";
    out.flush();

    // The reader keeps these arrays; a NaN left in one after reading marks
    // a segment the file promised and lacks.
    values = i.A_vals_ = sentinelArray(static_cast<std::size_t>(i.nzc_));
    startingPoint = i.X0_ = sentinelArray(static_cast<std::size_t>(i.n_var_));
    variableBounds = i.LUv_ = sentinelArray(2 * static_cast<std::size_t>(i.n_var_));
    constraintBounds = i.LUrhs_ = sentinelArray(2 * static_cast<std::size_t>(i.n_con_));
    asl->I.r_ops_ = numberedOperators();
    asl->p.want_derivs_ = 0;
    LibraryMessages messages;
    int code = 0;
    const OpenFile file = openFileOf(nl);
    const bool returned = withoutExit([&] { code = fg_read_ASL(reinterpret_cast<ASL*>(asl), nl, ASL_return_read_err); });
    asl->I.r_ops_ = nullptr;
    if (!returned || code != 0)
        closeLeftOpen(nl, file);
    if (!returned)
        fail("cannot be read: the nl library gave up on it: " + trimmed(messages.text()));
    if (code != 0)
        fail("cannot be read: " + readFailure(code, messages.text()));
    emptyStarts.assign(static_cast<std::size_t>(i.n_var_) + 1, 0);
    checkComplete(header);
}

// A file cut between segments reads without an error: every segment that
// the header promises must have been there.
void Kynl2kyil::NlReading::checkComplete(const NlHeader& header) const
{
    const Edaginfo& i = info();
    const int n = i.n_var_, m = i.n_con_;
    for (int c = 0; c < m; ++c)
        if (asl->I.con_de_[c].e == nullptr)
            fail("lacks the body of constraint " + std::to_string(c) + " (its C segment)");
    for (int k = 0; k < i.n_obj_; ++k)
        if (asl->I.obj_de_[k].e == nullptr)
            fail("lacks objective " + std::to_string(k) + " (its O segment)");
    // A row the header counts as linear has only a number as its body.
    for (int c = i.nlc_; c < m; ++c)
        if (!isNumber(asl->I.con_de_[c].e))
            fail("has a nonlinear body in constraint " + std::to_string(c) + ", which its header counts as linear");
    for (int k = i.nlo_; k < i.n_obj_; ++k)
        if (!isNumber(asl->I.obj_de_[k].e))
            fail("has a nonlinear body in objective " + std::to_string(k) + ", which its header counts as linear");
    for (int d = 0; d < i.ncom0_ + i.ncom1_; ++d)
        if ((d < i.ncom0_ ? asl->I.cexps_[d].e : asl->I.cexps1_[d - i.ncom0_].e) == nullptr)
            fail("lacks defined variable " + std::to_string(n + d) + " (its V segment)");
    if (!allNumbers(variableBounds, 2 * static_cast<std::size_t>(n)))
        fail("lacks variable bounds (its b segment)");
    if (!allNumbers(constraintBounds, 2 * static_cast<std::size_t>(m)))
        fail("lacks constraint bounds (its r segment)");

    const int* starts = i.A_colstarts_;
    bool startsAddUp = starts ? starts[0] == 0 && starts[n] == header.jacobianNonzeros : header.jacobianNonzeros == 0;
    for (int j = 0; starts && startsAddUp && j < n; ++j)
        startsAddUp = starts[j] <= starts[j + 1];
    if (!startsAddUp)
        fail("has column counts (its k segment) that do not add up to its " + std::to_string(header.jacobianNonzeros) +
             " Jacobian nonzeros");
    bool entriesComplete = allNumbers(values, static_cast<std::size_t>(header.jacobianNonzeros));
    for (int k = 0; entriesComplete && k < header.jacobianNonzeros; ++k)
        entriesComplete = i.A_rownos_[k] >= 0 && i.A_rownos_[k] < m;
    if (!entriesComplete)
        fail("lacks Jacobian entries (its J segments) of its " + std::to_string(header.jacobianNonzeros) + " nonzeros");

    long long gradients = 0;
    for (int k = 0; k < i.n_obj_; ++k)
        for (const ograd* g = i.Ograd_[k]; g; g = g->next) {
            if (g->varno < 0 || g->varno >= n)
                fail("has an objective gradient entry outside its variables");
            ++gradients;
        }
    if (gradients != header.gradientNonzeros)
        fail("has " + std::to_string(gradients) + " objective gradient entries (its G segments) of the " +
             std::to_string(header.gradientNonzeros) + " its header gives");
}

Kynl2kyil::Kynl2kyil(std::string nlFileName) : instance(nullptr), reading_(new NlReading(nlFileName))
{
    checkOperatorNumbering();
    const std::string path = nlFileToOpen(nlFileName);
    if (path.empty())
        reading_->fail("cannot be opened");
    NlHeader header = readNlHeader(path, nlFileName);
    reading_->fileNodes = static_cast<std::uintmax_t>(checkNlSegments(path, header, nlFileName));
    reading_->read(header);
}

Kynl2kyil::~Kynl2kyil()
{
    delete instance;
    instance = nullptr;
}

namespace {

// The ten ranges of variable numbers, in the library's order, with their
// types; where ranges overlap, the later one's type holds. Files of the
// older form leave the count in both unknown (-1); their nonlinear
// variables are all continuous.
struct VariableGroup {
    int lo, hi;
    char type;
};

std::vector<VariableGroup> variableGroups(const Edaginfo& i)
{
    const int n = i.n_var_, nonlinear = std::max(i.nlvc_, i.nlvo_), both = std::max(i.nlvb_, 0);
    return {{0, both - i.nlvbi_, 'C'},
            {both - i.nlvbi_, both, 'I'},
            {both, i.nlvc_ - i.nlvci_, 'C'},
            {i.nlvc_ - i.nlvci_, i.nlvc_, 'I'},
            {i.nlvc_, i.nlvo_ - i.nlvoi_, 'C'},
            {i.nlvo_ - i.nlvoi_, i.nlvo_, 'I'},
            {nonlinear, nonlinear + i.nwv_, 'C'},
            {nonlinear + i.nwv_, n - i.niv_ - i.nbv_, 'C'},
            {n - i.niv_ - i.nbv_, n - i.niv_, 'B'},
            {n - i.niv_, n, 'I'}};
}

void addVariables(ASL_fg* asl, KyInstance& instance, KyBufferedOutput& out)
{
    const Edaginfo& i = asl->i;
    for (const VariableGroup& group : variableGroups(i)) {
        out << "LOWER = " << group.lo << "\n" << "UPPER = " << group.hi << "\n";
        for (int j = std::max(group.lo, 0); j < std::min(group.hi, i.n_var_); ++j)
            instance.addVariable(j, var_name_ASL(reinterpret_cast<ASL*>(asl), j), lowerBound(i.LUv_[2 * j]),
                                 upperBound(i.LUv_[2 * j + 1]), group.type);
    }
}

void addObjectives(const ASL_fg* asl, KyInstance& instance)
{
    const Edaginfo& i = asl->i;
    instance.setObjectiveNumber(i.n_obj_);
    for (int k = 0; k < i.n_obj_; ++k) {
        std::vector<const ograd*> kept;
        for (const ograd* g = i.Ograd_[k]; g; g = g->next)
            if (std::fabs(g->coef) > kTiny)
                kept.push_back(g);
        SparseVector coefficients(static_cast<int>(kept.size()));
        for (std::size_t t = 0; t < kept.size(); ++t) {
            coefficients.indexes[t] = kept[t]->varno;
            coefficients.values[t] = kept[t]->coef;
        }
        // A nonlinear objective carries its constant inside its tree.
        const expr* body = asl->I.obj_de_[k].e;
        const double constant = k >= i.nlo_ && isNumber(body) ? numberOf(body) : 0.0;
        instance.addObjective(-(k + 1), "", i.objtype_[k] == 1 ? "max" : "min", constant, 1.0, &coefficients);
    }
}

// A linear constraint's body is a number that the library adds to the row:
// it moves both bounds.
void addConstraints(ASL_fg* asl, KyInstance& instance)
{
    const Edaginfo& i = asl->i;
    instance.setConstraintNumber(i.n_con_);
    for (int c = 0; c < i.n_con_; ++c) {
        const expr* body = asl->I.con_de_[c].e;
        const double constant = c >= i.nlc_ && isNumber(body) ? numberOf(body) : 0.0;
        instance.addConstraint(c, con_name_ASL(reinterpret_cast<ASL*>(asl), c),
                               lowerBound(i.LUrhs_[2 * c]) - constant, upperBound(i.LUrhs_[2 * c + 1]) - constant, 0.0);
    }
}

void printMatrix(KyBufferedOutput& out, const double* values, const int* rows, const int* starts, int n)
{
    const int entries = starts[n];
    out << "A-matrix elements: ";
    for (int k = 0; k < entries; ++k)
        out << values[k] << " ";
    out << "\n" << "A-matrix rowinfo: ";
    for (int k = 0; k < entries; ++k)
        out << rows[k] << " ";
    out << "\n" << "A-matrix colstart: ";
    for (int j = 0; j <= n; ++j)
        out << starts[j] << " ";
    out << "\n";
}

// Drops the entries of absolute value 1e-12 or less in place. Each column's
// original start is read before the start is lowered.
int squeezeMatrix(KyBufferedOutput& out, double* values, int* rows, int* starts, int n)
{
    int kept = 0, squeezed = 0;
    int first = starts[0];
    for (int j = 0; j < n; ++j) {
        const int next = starts[j + 1];
        out << "col " << j << " from " << first << " to " << next - 1 << "\n";
        for (int k = first; k < next; ++k) {
            if (std::fabs(values[k]) > kTiny) {
                values[kept] = values[k];
                rows[kept] = rows[k];
                ++kept;
            } else {
                out << "squeeze out element " << k << "\n";
                ++squeezed;
            }
        }
        starts[j + 1] = next - squeezed;
        first = next;
    }
    return squeezed;
}

// A copy the instance owns, so that the library's model can go before the solve.
template <class T>
T* ownedCopy(const T* array, int count)
{
    T* copy = new T[count];
    std::copy(array, array + count, copy);
    return copy;
}

}  // namespace

bool Kynl2kyil::createKyInstance()
{
    if (instance)
        return true;
    ASL_fg* asl = reading_->asl;
    const Edaginfo& i = asl->i;
    const int n = i.n_var_;
    KyBufferedOutput out(std::cout);

    instance = new KyInstance();
    instance->setInstanceDescription("Generated from AMPL nl file");
    instance->setVariableNumber(n);
    addVariables(asl, *instance, out);
    addObjectives(asl, *instance);
    addConstraints(asl, *instance);

    double* values = reading_->values;
    int* rows = i.A_rownos_;
    int* starts = reading_->columnStarts();
    printMatrix(out, values, rows, starts, n);
    const int squeezed = squeezeMatrix(out, values, rows, starts, n);
    printMatrix(out, values, rows, starts, n);
    const int entries = starts[n];
    out << "A-matrix nonzeroes: " << entries << "; nsqueezed: " << squeezed << "\n";
    if (entries > 0)
        instance->setLinearConstraintCoefficients(entries, true, ownedCopy(values, entries), 0, entries - 1,
                                                  ownedCopy(rows, entries), 0, entries - 1,
                                                  ownedCopy(starts, n + 1), 0, n);

    if (i.nlc_ + i.nlo_ > 0) {
        NonlinearExpressions* nonlinear = instance->instanceData->nonlinearExpressions;
        nonlinear->numberOfNonlinearExpressions = i.nlc_ + i.nlo_;
        nonlinear->nl = new Nl*[i.nlc_ + i.nlo_]();
        TreeBuilder builder(asl, reading_->fileName, reading_->fileNodes);
        auto addTree = [&](int slot, int row, const expr* body) {
            nonlinear->nl[slot] = new Nl();
            nonlinear->nl[slot]->idx = row;
            nonlinear->nl[slot]->expressionTree = new KyExpressionTree();
            nonlinear->nl[slot]->expressionTree->root = builder.buildTree(body);
        };
        out << "WALK THE TREE FOR NONLINEAR CONSTRAINT TERMS:  " << i.nlc_ << "\n";
        for (int c = 0; c < i.nlc_; ++c)
            addTree(c, c, asl->I.con_de_[c].e);
        out << "WALK THE TREE FOR NONLINEAR OBJECTIVE TERMS  " << i.nlo_ << "\n";
        for (int k = 0; k < i.nlo_; ++k)
            addTree(i.nlc_ + k, -(k + 1), asl->I.obj_de_[k].e);
    }

    KyiLWriter writer;
    writer.addWhiteSpace = true;
    // Everything the instance needs is its own now: the library's model goes.
    reading_.reset();
    out << "WRITE THE INSTANCE\n";
    writer.writeKyiL(instance, out);
    out << "\n" << "DONE WRITE THE INSTANCE\n";
    instance->printModel([&out](const std::string& piece) { out << piece; });
    out << "\n";
    return true;
}

// Takes the library's own routine's place; outside the calls above it ends
// the process as that routine does.
extern "C" void mainexit_ASL(int status)
{
    if (exitJump != nullptr)
        std::longjmp(*exitJump, 1);
    using Exit = void (*)(int);
    if (auto library = reinterpret_cast<Exit>(dlsym(RTLD_NEXT, "mainexit_ASL")))
        library(status);
    std::exit(status);
}
