#ifndef KY_SERVICE_KYHL_H
#define KY_SERVICE_KYHL_H

#include <string>

// The solver-service methods; documents travel as text.
class KyhL {
public:
    virtual ~KyhL() = 0;
    // The KyrL result of solving the KyiL instance with the KyoL options.
    virtual std::string solve(const std::string& kyilText, const std::string& kyolText) = 0;
    // A new job identifier.
    virtual std::string getJobID(const std::string& kyolText) = 0;
    // Hands in a job for later; true when the service took it.
    virtual bool send(const std::string& kyilText, const std::string& kyolText) = 0;
    // Ends the job named in the options; KypL answer.
    virtual std::string kill(const std::string& kyolText) = 0;
    // The KyrL result of the job named in the options.
    virtual std::string retrieve(const std::string& kyolText) = 0;
    // Job and service information; KypL answer.
    virtual std::string knock(const std::string& kyplText, const std::string& kyolText) = 0;
};

inline KyhL::~KyhL() = default;

#endif
