/* A program whose calls are made by the libraries that it is linked with: one, or with
 * ZU_TWO_LIBRARIES two, each built from odbc_calls.c. */

int runCalls(void);
int runMoreCalls(void);

int main(void) {
  runCalls();
#ifdef ZU_TWO_LIBRARIES
  runMoreCalls();
#endif
  return 0;
}
