/*
 * Hands the layout problem to IPOPT through its C interface and reports the end as a
 * SolverOutcome. A Context travels through the solve as user data and gives the callbacks the
 * building, the sparsity and a scratch row. The sparsity is filled before the problem is created,
 * because IPOPT needs the number of Jacobian entries then and asks for their positions later.
 * IPOPT counts rows from 0, our callbacks count constraints from 1, hence the k + 1 throughout.
 */
#include "ipopt_run.h"

#include <IpStdCInterface.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "call_counting.h"
#include "optimizer/design_vector.h"
#include "optimizer/problem_callbacks.h"
#include "optimizer/solver_run.h"
#include "optimizer/sparse_gradients.h"

namespace planwright::bench {

namespace {

// IPOPT reads bounds beyond this magnitude as infinite.
constexpr double kNoBound = 1e19;

// The Jacobian's sparsity is stored row by row. rowStart has one entry more than there are
// constraints, so the last row has an end too: rows of 4 and 8 entries give 0, 4, 12. The object
// must outlive the solve, as IPOPT keeps only a pointer to it.
struct Context {
  Building* building;
  int variables;
  int constraints;
  std::vector<int> rowStart;  // entries of row k: rowStart[k] .. rowStart[k + 1]
  std::vector<int> column;    // variable of each entry
  std::vector<double> dense;  // one gradient row at a time
  CallbackData callbackData;  // what our callbacks receive
};

// The variables each constraint reads: the blocks of its two units.
void fillSparsity(Context& c) {
  const Building& b = *c.building;
  std::vector<int> starts(b.unitCount + 1);
  // One place more than there are units, so that starts[a + 1] is also valid for the last unit.
  designBlockStarts(b, starts.data());
  c.rowStart.push_back(0);
  for (int j = 1; j <= c.constraints; ++j) {
    const Constraint* k = normalProblemConstraint(b, j);
    const int a = k->unitA->index;
    const int other = k->unitB->index;
    for (int v = starts[a]; v < starts[a + 1]; ++v) c.column.push_back(v);
    // A constraint within one unit lists its block once. IPOPT adds up entries at the same
    // position, so a repeated block would double the derivatives.
    if (other != a) {
      for (int v = starts[other]; v < starts[other + 1]; ++v) c.column.push_back(v);
    }
    c.rowStart.push_back(static_cast<int>(c.column.size()));
  }
}

Bool evalF(Index n, Number* x, Bool, Number* value, UserDataPtr data) {
  countedObjective(n, 1, x, value, &static_cast<Context*>(data)->callbackData);
  return TRUE;
}

// The differences need the objective at x itself, so it is evaluated first. That call is counted
// like the others.
Bool evalGradF(Index n, Number* x, Bool, Number* gradient, UserDataPtr data) {
  CallbackData* b = &static_cast<Context*>(data)->callbackData;
  double f = 0.0;
  countedObjective(n, 1, x, &f, b);
  objectiveGradientSkipping(n, 1, x, f, gradient, countedObjective, kMinimumDifferenceStep, b);
  return TRUE;
}

Bool evalG(Index n, Number* x, Bool, Index m, Number* g, UserDataPtr data) {
  CallbackData* b = &static_cast<Context*>(data)->callbackData;
  for (Index k = 0; k < m; ++k) countedConstraint(n, k + 1, x, &g[k], b);
  return TRUE;
}

// IPOPT calls this first with values null, to learn the positions, and later for the numbers. Both
// branches walk the entries in the same order, which is what ties a value to its position. Nothing
// may be evaluated in the first case, where x need not be given.
Bool evalJacG(Index n, Number* x, Bool, Index m, Index, Index* row, Index* col, Number* values,
              UserDataPtr data) {
  Context& c = *static_cast<Context*>(data);
  for (Index k = 0; k < m; ++k) {
    const int first = c.rowStart[k];
    const int last = c.rowStart[k + 1];
    if (values == nullptr) {
      for (int e = first; e < last; ++e) {
        row[e] = k;
        col[e] = c.column[e];
      }
      continue;
    }
    double g = 0.0;
    countedConstraint(n, k + 1, x, &g, &c.callbackData);
    constraintGradientSkipping(n, k + 1, x, g, c.dense.data(), countedConstraint,
                               kMinimumDifferenceStep, &c.callbackData);
    // Picks from the full row only the variables of the constraint's own units; the scratch row is
    // then reused for the next constraint.
    for (int e = first; e < last; ++e) values[e] = c.dense[c.column[e]];
  }
  return TRUE;
}

// Never called: the Hessian is IPOPT's limited-memory approximation.
Bool evalH(Index, Number*, Bool, Number, Index, Number*, Bool, Index, Index*, Index*, Number*,
           UserDataPtr) {
  return FALSE;
}

// Stopping at the looser acceptable level counts as a normal end too.
bool isNormalEnd(ApplicationReturnStatus s) {
  return s == Solve_Succeeded || s == Solved_To_Acceptable_Level;
}

std::string describe(ApplicationReturnStatus s) {
  switch (s) {
    case Solve_Succeeded:
      return "solve succeeded";
    case Solved_To_Acceptable_Level:
      return "solved to acceptable level";
    case Infeasible_Problem_Detected:
      return "infeasible problem detected";
    case Search_Direction_Becomes_Too_Small:
      return "search direction too small";
    case Diverging_Iterates:
      return "diverging iterates";
    case Maximum_Iterations_Exceeded:
      return "maximum iterations";
    case Restoration_Failed:
      return "restoration failed";
    case Error_In_Step_Computation:
      return "error in step computation";
    case Maximum_CpuTime_Exceeded:
      return "maximum CPU time";
    default:
      return "other end";
  }
}

// The overload is chosen by the type of the value, so a real-valued option needs a double: a plain
// 1 would be sent as an integer option.
void option(IpoptProblem p, const char* name, const char* value) {
  AddIpoptStrOption(p, const_cast<char*>(name), const_cast<char*>(value));
}
void option(IpoptProblem p, const char* name, double value) {
  AddIpoptNumOption(p, const_cast<char*>(name), value);
}
void option(IpoptProblem p, const char* name, int value) {
  AddIpoptIntOption(p, const_cast<char*>(name), value);
}

}  // namespace

SolverOutcome runIpopt(Building& b, const IpoptLimits& limits) {
  const LayoutProblem p = layoutProblemOf(b);
  const int n = p.variables;
  const int m = p.counts.total();
  Context c{&b, n, m, {}, {}, std::vector<double>(n), CallbackData{&b}};
  fillSparsity(c);

  std::vector<double> lower = p.lower, upper = p.upper;
  std::vector<double> gLower(m, 0.0), gUpper(m, 0.0);
  // Each constraint has upper bound 0. The inequalities come first and get no lower bound, the
  // equalities keep 0 on both sides: with 5 and 2 of them, rows 0 to 4 are open below and rows 5
  // and 6 are fixed.
  std::fill(gLower.begin(), gLower.begin() + p.counts.inequalities, -kNoBound);
  // The two zeros after the entry count mean no Hessian entries and indices that start at 0.
  IpoptProblem problem = CreateIpoptProblem(n, lower.data(), upper.data(), m, gLower.data(),
                                            gUpper.data(), static_cast<Index>(c.column.size()), 0,
                                            0, evalF, evalG, evalGradF, evalJacG, evalH);
  option(problem, "hessian_approximation", "limited-memory");
  option(problem, "print_level", 0);
  option(problem, "sb", "yes");
  option(problem, "max_iter", limits.maxIterations);
  option(problem, "max_cpu_time", limits.maxSeconds);
  option(problem, "constr_viol_tol", limits.constraintTolerance);

  std::vector<double> x(n);
  getDesignVariables(b, x.data(), n);
  resetCallRecord(false);
  double f = 0.0;
  const auto start = std::chrono::steady_clock::now();
  // x goes in as the start and comes back as the final point. The null arguments are results not
  // asked for, the constraint values and the multipliers.
  const ApplicationReturnStatus status =
      IpoptSolve(problem, x.data(), nullptr, &f, nullptr, nullptr, nullptr, &c);
  const auto end = std::chrono::steady_clock::now();
  FreeIpoptProblem(problem);

  SolverOutcome out;
  out.seconds = std::chrono::duration<double>(end - start).count();
  out.evaluations = callRecord().totalCalls();
  out.localOptimum = isNormalEnd(status);
  out.status = describe(status) + " (" + std::to_string(static_cast<int>(status)) + ")";
  // Feasibility is judged from the returned point, whatever status IPOPT gave, and after the call
  // count has been read.
  judgeRunEnd(b, p, x.data(), out);
  return out;
}

}  // namespace planwright::bench
