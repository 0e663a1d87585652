// The six operations of the solver service, for soapcpp2: the test peer's
// server side is generated from this declaration at build time.

//gsoap ns1 service name: KySolverService
//gsoap ns1 service namespace: http://www.kysolverservice.org/KySolverService
//gsoap ns1 service style: rpc
//gsoap ns1 service encoding: encoded

int ns1__solve(char* kyil, char* kyol, char** solveReturn);
int ns1__getJobID(char* kyol, char** getJobIDReturn);
int ns1__send(char* kyil, char* kyol, bool* sendReturn);
int ns1__kill(char* kyol, char** killReturn);
int ns1__retrieve(char* kyol, char** retrieveReturn);
int ns1__knock(char* kypl, char* kyol, char** knockReturn);
