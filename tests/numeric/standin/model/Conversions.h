// Stand-in for the model's tables until that branch is merged; test builds only.
#pragma once
#define KTV_FREQ_GRID_SIZE 241
#define KTV_Q_TABLE_SIZE 296
extern const double g_dFreqGrid[KTV_FREQ_GRID_SIZE];
extern const double g_dQTable[KTV_Q_TABLE_SIZE];
extern const double g_dDelayStepMs;
int FreqToGridIndex(double dFreq);
int QToBandwidthStep(double dQ);
int StepDelayCm(int nSteps, int nDir);
int StepDelayInch(int nSteps, int nDir);
