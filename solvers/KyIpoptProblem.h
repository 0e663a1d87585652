#ifndef KY_SOLVERS_KYIPOPTPROBLEM_H
#define KY_SOLVERS_KYIPOPTPROBLEM_H

#include <IpTNLP.hpp>

#include <string>
#include <vector>

class KyInstance;
class KyOption;
class KyResult;

// Ipopt's view of an instance: the callbacks translate between the
// instance's arrays and Ipopt's. Ipopt variable j is instance variable j,
// Ipopt constraint i instance constraint i, all 0-based; only the first
// objective is optimised. Integer instances are refused.
//
// Ipopt minimises: an objective not marked "min" goes over negated (value,
// gradient and its weight in the Hessian), so that no scaling option can
// turn the sense around, and its multipliers come back negated.
//
// Ipopt catches every exception that leaves a callback (finalize_solution
// included) and never hands it on, so a failing callback first leaves its
// message in *errorText, where the adapter finds it after the solve.
//
// Nothing is owned; the object is reference counted by Ipopt's SmartPtr.
class IpoptProblem : public Ipopt::TNLP {
public:
    KyInstance* instance;
    KyOption* option;        // initial values of the starting point; may be null
    KyResult* result;        // filled by finalize_solution
    std::string* errorText;  // the adapter's text for a callback's failure

    // Wall-clock seconds spent inside the evaluation callbacks, summed.
    double callbackSeconds = 0.0;
    // How far beyond a bound of the model a point called optimal may lie:
    // Ipopt's constr_viol_tol, times the bound's magnitude when above 1.
    double feasibilityTolerance = 1e-4;

    IpoptProblem(KyInstance* instance, KyOption* option, KyResult* result, std::string* errorText);
    ~IpoptProblem() override;

    bool get_nlp_info(Ipopt::Index& n, Ipopt::Index& m, Ipopt::Index& nnz_jac_g,
                      Ipopt::Index& nnz_h_lag, IndexStyleEnum& index_style) override;
    bool get_bounds_info(Ipopt::Index n, Ipopt::Number* x_l, Ipopt::Number* x_u, Ipopt::Index m,
                         Ipopt::Number* g_l, Ipopt::Number* g_u) override;
    bool get_scaling_parameters(Ipopt::Number& obj_scaling, bool& use_x_scaling, Ipopt::Index n,
                                Ipopt::Number* x_scaling, bool& use_g_scaling, Ipopt::Index m,
                                Ipopt::Number* g_scaling) override;
    bool get_starting_point(Ipopt::Index n, bool init_x, Ipopt::Number* x, bool init_z,
                            Ipopt::Number* z_L, Ipopt::Number* z_U, Ipopt::Index m,
                            bool init_lambda, Ipopt::Number* lambda) override;
    bool eval_f(Ipopt::Index n, const Ipopt::Number* x, bool new_x, Ipopt::Number& obj_value) override;
    bool eval_grad_f(Ipopt::Index n, const Ipopt::Number* x, bool new_x, Ipopt::Number* grad_f) override;
    bool eval_g(Ipopt::Index n, const Ipopt::Number* x, bool new_x, Ipopt::Index m,
                Ipopt::Number* g) override;
    bool eval_jac_g(Ipopt::Index n, const Ipopt::Number* x, bool new_x, Ipopt::Index m,
                    Ipopt::Index nele_jac, Ipopt::Index* iRow, Ipopt::Index* jCol,
                    Ipopt::Number* values) override;
    // Ipopt wants the lower triangle; the instance lists the upper one, so
    // each entry goes over with row and column exchanged.
    bool eval_h(Ipopt::Index n, const Ipopt::Number* x, bool new_x, Ipopt::Number obj_factor,
                Ipopt::Index m, const Ipopt::Number* lambda, bool new_lambda, Ipopt::Index nele_hess,
                Ipopt::Index* iRow, Ipopt::Index* jCol, Ipopt::Number* values) override;

    // Fills result with the one solution of the solve. Constraint duals are
    // -lambda and reduced costs z_L - z_U, the signs clp reports for the same
    // problem, minimised or maximised; a fixed variable, whose multipliers
    // Ipopt leaves at 0, gets its reduced cost from the gradients at x.
    // Success is reported as locally optimal only at a point that meets the
    // model's bounds and rows within feasibilityTolerance, has a finite
    // objective value and no inactive row that carries weight. Any array Ipopt passes may be null.
    void finalize_solution(Ipopt::SolverReturn status, Ipopt::Index n, const Ipopt::Number* x,
                           const Ipopt::Number* z_L, const Ipopt::Number* z_U, Ipopt::Index m,
                           const Ipopt::Number* g, const Ipopt::Number* lambda,
                           Ipopt::Number obj_value, const Ipopt::IpoptData* ip_data,
                           Ipopt::IpoptCalculatedQuantities* ip_cq) override;

    IpoptProblem(const IpoptProblem&) = delete;
    IpoptProblem& operator=(const IpoptProblem&) = delete;

private:
    // -1 when the first objective is not marked "min", else 1.
    double objectiveSign_;
    // The multipliers of the last Hessian: a change of the objective factor
    // counts as new multipliers.
    double lastObjectiveFactor_;
    // The Hessian's weights, made once and refilled by each call.
    std::vector<double> objectiveWeights_;
    std::vector<double> multipliers_;

    // Runs one callback body: the text of an exception raised inside is
    // left in *errorText and the exception thrown on; the time spent is
    // added to callbackSeconds.
    template <typename Body>
    bool guarded(Body body);

    void placeInitialValues(Ipopt::Number* x, std::vector<bool>& given);
    void placeInitialMultipliers(Ipopt::Index m, Ipopt::Number* lambda);
    // A failure of finalize_solution, for the adapter and in the document.
    void leaveFailure(const std::string& text);
    void fillResult(Ipopt::SolverReturn status, const Ipopt::Number* x, const Ipopt::Number* z_L,
                    const Ipopt::Number* z_U, const Ipopt::Number* lambda, double objective);
    // Why a point Ipopt calls optimal is not reported so: an objective
    // value that is not finite, the first bound or row it violates, or an
    // inactive row that carries weight in the optimality conditions; empty
    // when there is no doubt.
    std::string optimalityDoubt(const Ipopt::Number* x, const Ipopt::Number* lambda, double objective);
    // The first row that lies clearly off its bounds while its multiplier
    // times its gradient still counts against the objective's gradient (a
    // tiny multiplier on a huge gradient can pass Ipopt's scaled tests
    // without being an optimum of the model as written); empty when none.
    std::string inactiveRowWithWeight(const Ipopt::Number* x, const Ipopt::Number* lambda, const double* rows,
                                      double objective);
    // Reduced costs of the model's sense: z_L - z_U, for a fixed variable
    // the gradient of the objective plus the rows' weighted by multipliers.
    std::vector<double> reducedCosts(const Ipopt::Number* x, const Ipopt::Number* z_L, const Ipopt::Number* z_U,
                                     const std::vector<double>& multipliers);
};

#endif
