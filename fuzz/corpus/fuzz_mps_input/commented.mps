* a comment

NAME          COMMENTED
ROWS
 N  obj
 G  c1
COLUMNS
    x         obj       1.0          c1        1.0
RHS
    rhs       c1        2.0
BOUNDS
 UP bnd       x         4.0
ENDATA
