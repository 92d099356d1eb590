// How many constraints a problem has of each kind, and where each kind sits in
// the solver's numbering j = 1, 2, …: nonlinear inequalities 1..nineqn, linear
// inequalities up to nineq, nonlinear equalities up to nineq+neqn, linear
// equalities up to nineq+neq. The solver, its callers and their tests all
// describe a problem's constraints by this one value.
#pragma once

namespace planwright::fsqp {

struct ConstraintCounts {
  int nonlinearInequalities = 0;  // nineqn: constraints 1..nineqn, at most nineq
  int inequalities = 0;           // nineq: all inequalities, nonlinear ones first
  int nonlinearEqualities = 0;    // neqn: the first neqn equalities, at most neq
  int equalities = 0;             // neq

  int linearInequalities() const { return inequalities - nonlinearInequalities; }
  int linearEqualities() const { return equalities - nonlinearEqualities; }
  int total() const { return inequalities + equalities; }
  // Solver numbers (from 1) of the k-th member (from 0) of each group.
  int nonlinearInequalityIndex(int k) const { return k + 1; }
  int linearInequalityIndex(int k) const { return nonlinearInequalities + k + 1; }
  int nonlinearEqualityIndex(int k) const { return inequalities + k + 1; }
  int linearEqualityIndex(int k) const { return inequalities + nonlinearEqualities + k + 1; }
};

}  // namespace planwright::fsqp
