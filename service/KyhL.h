#ifndef KY_SERVICE_KYHL_H
#define KY_SERVICE_KYHL_H

#include <string>

// The solver-service methods; documents travel as text.
class KyhL {
public:
    virtual ~KyhL() = 0;
    // The KyrL result of solving the KyiL instance with the KyoL options.
    virtual std::string solve(std::string kyilText, std::string kyolText) = 0;
    // A new job identifier.
    virtual std::string getJobID(std::string kyolText) = 0;
    // Hands in a job for later; true when the service took it.
    virtual bool send(std::string kyilText, std::string kyolText) = 0;
    // Ends the job named in the options; KypL answer.
    virtual std::string kill(std::string kyolText) = 0;
    // The KyrL result of the job named in the options.
    virtual std::string retrieve(std::string kyolText) = 0;
    // Job and service information; KypL answer.
    virtual std::string knock(std::string kyplText, std::string kyolText) = 0;
};

inline KyhL::~KyhL() = default;

#endif
