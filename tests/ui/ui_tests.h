// The test classes of the window layer; each returns its number of failures.
#pragma once

namespace kvir {

int runKeyLayoutTest(int argc, char** argv);
int runMainWindowTest(int argc, char** argv);
int runPlotArithmeticTest(int argc, char** argv);
int runPlotTest(int argc, char** argv);
int runRunCycleTest(int argc, char** argv);
int runTableAndParametersTest(int argc, char** argv);
int runShapeWindowTest(int argc, char** argv);
int runPeriodicShapeTest(int argc, char** argv);
int runExportTest(int argc, char** argv);

}  // namespace kvir
