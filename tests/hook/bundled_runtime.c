/* Stands for the old C++ run time that a program ships in its own folder: it has the run time's
 * file name and defines none of its versions. */

int bundledRuntimeVersion(void) { return 1; }
