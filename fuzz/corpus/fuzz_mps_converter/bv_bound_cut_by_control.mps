NAME          galenet
ROWS
 L  S1
 L  S2
 L  S3
 E  NODE4
 E  NODE5
 G  D6
 G  D7
 G  D8
 N  CO£T
COLUMNS
    T14   N     OLUMNS
    T14       S1                  ±.           -1.
RHS
    RHS            20.
    RHS       S3                 20.   D6       30.
BOUNDS
 FR BND       T58       D6       }}ÿÿ  tp3  ÏËÈßß       1.000000
 BV ONE       1.00}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}                       ÿÿ   20.   D8        #  -      30.
BOUNDS
 FR BND       T58                30,
ENDATA
