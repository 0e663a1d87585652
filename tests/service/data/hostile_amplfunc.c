/* Stands in for an amplfunc.dll planted in the working directory: loading
   it leaves a file behind, so a test can see whether it was ever loaded. */
#include <stdio.h>

static void leave_mark(void)
{
    FILE* mark = fopen("amplfunc_was_loaded", "w");
    if (mark)
        fclose(mark);
}

__attribute__((constructor)) static void on_load(void)
{
    leave_mark();
}

void funcadd_ASL(void* exports)
{
    (void)exports;
    leave_mark();
}
