NAME          BOUNDED
ROWS
 N  profit
 L  c0
 L  c1
 L  c2
COLUMNS
    x         profit    -3             c0        1
    x         c2        3
    y         profit    -5             c1        2
    y         c2        2
RHS
    rhs       c0        4              c1        12
    rhs       c2        18
BOUNDS
 UP bnd       x         10
 UP bnd       y         10
ENDATA
