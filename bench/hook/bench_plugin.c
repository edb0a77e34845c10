/* The smallest plug-in: one symbol to look up. */

int pluginValue = 42;
