/*
 * Solves an nl file with Ipopt while the AMPL Solver Library computes the functions and
 * derivatives, timing the read and the solve separately. solveWithAslReference loads the problem
 * into an ASL structure and hands it to Ipopt through AslProblem, whose callbacks supply sizes,
 * bounds, start and values. The library's macros, such as n_var, LUv and Cgrad, expand to accesses
 * through a variable called asl, so the local and the member must both keep that name.
 * get_nlp_info has to run before eval_h, because its sphsetup call builds the Hessian pattern that
 * eval_h reads.
 */
#include "reference/AslIpoptReference.h"
#include "solvers/KyIpoptSolver.h"

#include <IpIpoptApplication.hpp>
#include <IpSolveStatistics.hpp>
#include <IpTNLP.hpp>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <vector>

// asl.h defines macros over common names: last.
#include "asl_pfgh.h"

using Ipopt::Index;
using Ipopt::Number;

namespace {

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The library's arrays stay its own; x is const to Ipopt and not to ASL.
class AslProblem : public Ipopt::TNLP {
public:
    explicit AslProblem(ASL* library) : asl(library) {}

    bool get_nlp_info(Index& n, Index& m, Index& nnz_jac_g, Index& nnz_h_lag, IndexStyleEnum& style) override
    {
        n = n_var;
        m = n_con;
        nnz_jac_g = nzc;
        // Asks for the pattern of the Lagrangian's Hessian with objective weights and multipliers,
        // upper triangle only. The arguments must agree with the sphes call in eval_h, and the
        // count with the entries listed there.
        nnz_h_lag = static_cast<Index>(sphsetup(-1, 1, 1, 1));
        // Indices count from zero, as varno, goff and hrownos do here.
        style = C_STYLE;
        return true;
    }

    bool get_bounds_info(Index n, Number* x_l, Number* x_u, Index m, Number* g_l, Number* g_u) override
    {
        for (Index j = 0; j < n; ++j) {
            x_l[j] = LUv[j];
            x_u[j] = Uvx[j];
        }
        for (Index i = 0; i < m; ++i) {
            g_l[i] = LUrhs[i];
            g_u[i] = Urhsx[i];
        }
        return true;
    }

    bool get_starting_point(Index n, bool, Number* x, bool init_z, Number* z_L, Number* z_U, Index m, bool init_lambda,
                            Number* lambda) override
    {
        const double start = 1.7171;   // our adapter's start without initial values
        for (Index j = 0; j < n; ++j)
            x[j] = LUv[j] > start ? LUv[j] : (Uvx[j] < start ? Uvx[j] : start);
        for (Index j = 0; init_z && j < n; ++j)
            z_L[j] = z_U[j] = 0.0;
        for (Index i = 0; init_lambda && i < m; ++i)
            lambda[i] = 0.0;
        return true;
    }

    bool eval_f(Index, const Number* x, bool, Number& value) override
    {
        // Given a pointer to a zero, the library reports an evaluation error there instead of
        // ending the process. The false returned then tells Ipopt that the point cannot be
        // evaluated.
        fint failed = 0;
        value = n_obj > 0 ? objval(0, point(x), &failed) : 0.0;
        return failed == 0;
    }

    bool eval_grad_f(Index n, const Number* x, bool, Number* gradient) override
    {
        fint failed = 0;
        // Without an objective the value is 0 and the gradient all zeros, which leaves a pure
        // feasibility problem.
        if (n_obj > 0)
            objgrd(0, point(x), gradient, &failed);
        else
            std::fill_n(gradient, n, 0.0);
        return failed == 0;
    }

    bool eval_g(Index, const Number* x, bool, Index, Number* g) override
    {
        fint failed = 0;
        conval(point(x), g, &failed);
        return failed == 0;
    }

    bool eval_jac_g(Index, const Number* x, bool, Index m, Index, Index* iRow, Index* jCol, Number* values) override
    {
        // Ipopt passes null values when it asks for the structure and an array when it asks for
        // numbers at a point.
        if (values != nullptr) {
            fint failed = 0;
            jacval(point(x), values, &failed);
            return failed == 0;
        }
        for (Index i = 0; i < m; ++i)
            for (cgrad* entry = Cgrad[i]; entry != nullptr; entry = entry->next) {
                // goff is the entry's position in the array jacval fills, so walking the
                // constraints row by row still pairs each index with its value.
                iRow[entry->goff] = i;
                jCol[entry->goff] = entry->varno;
            }
        return true;
    }

    bool eval_h(Index n, const Number* x, bool new_x, Number obj_factor, Index, const Number* lambda, bool,
                Index, Index* iRow, Index* jCol, Number* values) override
    {
        if (values == nullptr) {
            // Upper triangle by columns: Ipopt takes it as the lower one, transposed.
            Index k = 0;
            for (Index j = 0; j < n; ++j)
                for (fint e = sputinfo->hcolstarts[j]; e < sputinfo->hcolstarts[j + 1]; ++e, ++k) {
                    // The stored entry at row 0, column 2 is reported as (2, 0). k follows the
                    // order of hrownos, which is also the order of the values from sphes.
                    iRow[k] = j;
                    jCol[k] = static_cast<Index>(sputinfo->hrownos[e]);
                }
            return true;
        }
        if (new_x) {
            // sphes works at the point of the last evaluation.
            Number value = 0.0;
            scratch.resize(static_cast<std::size_t>(n_con));
            if (!eval_f(n, x, true, value) || !eval_g(n, x, true, n_con, scratch.data()))
                return false;
        }
        double weight = obj_factor;
        sphes(values, -1, &weight, const_cast<double*>(lambda));
        return true;
    }

    void finalize_solution(Ipopt::SolverReturn, Index, const Number*, const Number*, const Number*, Index,
                           const Number*, const Number*, Number value, const Ipopt::IpoptData*,
                           Ipopt::IpoptCalculatedQuantities*) override
    {
        // Kept here because solveWithAslReference reads it after the solve; it stays 0 if Ipopt
        // never gets this far.
        objective = value;
    }

    double objective = 0.0;

private:
    ASL* asl;
    std::vector<double> scratch;
    static double* point(const Number* x) { return const_cast<double*>(x); }
};

} // namespace

ReferenceRun solveWithAslReference(const std::string& nlFile)
{
    ReferenceRun run;
    const auto readStart = std::chrono::steady_clock::now();
    // The structure must be allocated for the same reader that fills it below, pfgh_read, which
    // prepares the Hessian as well.
    ASL* asl = ASL_alloc(ASL_read_pfgh);
    std::vector<char> stub(nlFile.begin(), nlFile.end());
    stub.push_back('\0');
    FILE* file = jac0dim(stub.data(), static_cast<fint>(nlFile.size()));
    if (file == nullptr)
        throw std::runtime_error("cannot open " + nlFile);
    // The sizes are known only after jac0dim, and pfgh_read fills these arrays. Giving it separate
    // upper-bound arrays keeps it from interleaving lower and upper bounds in LUv and LUrhs, which
    // get_bounds_info relies on.
    LUv = static_cast<real*>(Malloc(n_var * sizeof(real)));
    Uvx = static_cast<real*>(Malloc(n_var * sizeof(real)));
    LUrhs = static_cast<real*>(Malloc(n_con * sizeof(real)));
    Urhsx = static_cast<real*>(Malloc(n_con * sizeof(real)));
    pfgh_read(file, ASL_findgroups);
    run.readSeconds = secondsSince(readStart);

    const auto solveStart = std::chrono::steady_clock::now();
    // The smart pointer holds its own reference, so the problem outlives OptimizeTNLP and its
    // objective can still be read.
    Ipopt::SmartPtr<AslProblem> problem = new AslProblem(asl);
    Ipopt::SmartPtr<Ipopt::IpoptApplication> application = new Ipopt::IpoptApplication(true, false);
    setFixedIpoptOptions(*application->Options());
    application->Initialize("");
    run.status = application->OptimizeTNLP(Ipopt::SmartPtr<Ipopt::TNLP>(Ipopt::GetRawPtr(problem)));
    run.solveSeconds = secondsSince(solveStart);
    run.objective = problem->objective;
    // Statistics can be absent when the solve stops early; iterations then keeps its default of
    // -1.
    if (Ipopt::IsValid(application->Statistics()))
        run.iterations = application->Statistics()->IterationCount();
    return run;
}
