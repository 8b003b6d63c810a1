/* GSL's fixed-order rules on [-1, 1], written for the accuracy table's
 * peers (tools/accuracy_table.py) as the rules of velquad_rule_dump are:
 * an int status (0, or 1 where GSL gives no workspace: its mass overflows
 * or it refuses the parameters), then the Q nodes and the Q weights, native
 * binary.
 *   gsl_rule_dump jacobi|legendre Q ALPHA BETA FILE
 * jacobi is gsl_integration_fixed_jacobi, weight (1 - x)^ALPHA (1 + x)^BETA
 * (GSL's (b - x)^alpha (x - a)^beta on [a, b] = [-1, 1]); legendre is
 * gsl_integration_fixed_legendre, which takes no parameters. */
#include <gsl/gsl_errno.h>
#include <gsl/gsl_integration.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
  if (argc != 6 || (strcmp(argv[1], "jacobi") != 0 && strcmp(argv[1], "legendre") != 0)) {
    fprintf(stderr, "usage: %s jacobi|legendre Q ALPHA BETA FILE\n", argv[0]);
    return 2;
  }
  const gsl_integration_fixed_type* type = strcmp(argv[1], "jacobi") == 0
                                               ? gsl_integration_fixed_jacobi
                                               : gsl_integration_fixed_legendre;
  const size_t n = strtoul(argv[2], NULL, 10);
  const double alpha = strtod(argv[3], NULL), beta = strtod(argv[4], NULL);
  FILE* out = fopen(argv[5], "wb");
  if (out == NULL) {
    perror(argv[5]);
    return 2;
  }
  gsl_set_error_handler_off();
  gsl_integration_fixed_workspace* ws =
      gsl_integration_fixed_alloc(type, n, -1.0, 1.0, alpha, beta);
  const int status = ws == NULL ? 1 : 0;
  fwrite(&status, sizeof status, 1, out);
  if (ws != NULL) {
    fwrite(gsl_integration_fixed_nodes(ws), sizeof(double), n, out);
    fwrite(gsl_integration_fixed_weights(ws), sizeof(double), n, out);
    gsl_integration_fixed_free(ws);
  }
  return fclose(out) == 0 ? 0 : 2;
}
