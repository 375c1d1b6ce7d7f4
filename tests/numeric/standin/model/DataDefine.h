// Stand-in for the model's tables until that branch is merged; test builds only.
#pragma once
extern const double g_dFreqGrid[241];
extern const double g_dQTable[296];
extern const double g_dDelayStepMs;
int FreqToGridIndex(double f);
int QToBandwidthStep(double q);
int StepDelayCm(int s, int d);
int StepDelayInch(int s, int d);
