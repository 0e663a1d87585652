#ifndef KY_SERVICE_KYREMOTEMETHODS_H
#define KY_SERVICE_KYREMOTEMETHODS_H

// The service methods on the remote service at kyoptions->serviceLocation.
// What they produce stays in *kyoptions for later calls: kyilText (a
// converted instance), kyolText (a generated option document) and jobID
// (an identifier the service handed out).

// The remote road of solve(): delivers the answer; failures leave it as
// ErrorClass for solve() to deliver.
void solveRemotely();

// Each delivers its answer or its failure document itself; only a failure
// to deliver leaves it.
void send();
void getJobID();
void retrieve();
void kill();
void knock();

// Fails with "please specify service location (url)" when
// kyoptions->serviceLocation is empty.
void requireServiceLocation();

// Fill kyoptions->kyilText from kyoptions->nlFile, mpsFile or
// gamsControlFile; a failure is printed, then thrown on.
void getKyiLFromNl();
void getKyiLFromMps();
void getKyiLFromGams();

#endif
