#pragma once

// A hand-made KyoL document that holds every section, every list and every
// list form of the language.
inline const char* const kEverySection = R"kyol(<?xml version="1.0" encoding="UTF-8"?>
<kyol xmlns="ky.kysolverservice.org" xsi:schemaLocation="ky.kysolverservice.org KyoL.xsd">
<optionHeader>
<name>every section</name>
<source>hand made</source>
<description/>
<licence>  public  </licence>
</optionHeader>
<general>
<serviceURI>http://localhost:8080/kyservice</serviceURI>
<serviceName>solver service</serviceName>
<instanceName>afiro</instanceName>
<instanceLocation locationType="ftp">ftp.example.org/afiro.kyil</instanceLocation>
<jobID>42</jobID>
<solverToInvoke>clp</solverToInvoke>
<license>L-17</license>
<userName>jane</userName>
<password>pa55-word</password>
<contact transportType="smtp">jane@example.org</contact>
<otherOptions numberOfOtherOptions="2">
<other name="priority" value="high" description="queue priority"/>
<other name="flag"></other>
</otherOptions>
</general>
<system>
<minDiskSpace unit="megabyte" description="scratch">1.5e3</minDiskSpace>
<minMemorySize>2048</minMemorySize>
<minCPUSpeed unit="gigahertz">2.5</minCPUSpeed>
<minCPUNumber description="cores">4</minCPUNumber>
<otherOptions numberOfOtherOptions="1"><other name="arch" value="x86_64"/></otherOptions>
</system>
<service>
<type>scheduler</type>
<otherOptions numberOfOtherOptions="1"><other name="region" value="eu"/></otherOptions>
</service>
<job>
<maxTime unit="minute">90</maxTime>
<requestedStartTime>2026-12-21T10:00:00</requestedStartTime>
<dependencies numberOfJobIDs="2"><jobID>7</jobID><jobID>job-8</jobID></dependencies>
<requiredDirectories numberOfPaths="1"><path>/tmp/in</path></requiredDirectories>
<requiredFiles numberOfPaths="2"/>
<directoriesToMake numberOfPaths="1"><path>/tmp/out</path></directoriesToMake>
<filesToMake numberOfPaths="1"><path>/tmp/out/log</path></filesToMake>
<inputDirectoriesToMove numberOfPathPairs="1"><pathPair from="/a" to="/b" makeCopy="true"/></inputDirectoriesToMove>
<inputFilesToMove numberOfPathPairs="1"><pathPair to="/d" from="/c"></pathPair></inputFilesToMove>
<outputFilesToMove numberOfPathPairs="1"><pathPair from="/e" to="/f" makeCopy="yes"/></outputFilesToMove>
<outputDirectoriesToMove numberOfPathPairs="0"/>
<filesToDelete numberOfPaths="1"><path>/tmp/out/log</path></filesToDelete>
<directoriesToDelete numberOfPaths="1"><path>/tmp/out</path></directoriesToDelete>
<processesToKill numberOfProcesses="2"><process>1234</process><process>solverd</process></processesToKill>
<otherOptions numberOfOtherOptions="1"><other name="retries" value="3"/></otherOptions>
</job>
<optimization numberOfVariables="4" numberOfObjectives="2" numberOfConstraints="3">
<variables numberOfOtherVariableOptions="2">
<initialVariableValues numberOfVar="3">
<var idx="0" value="1.5"/><var idx="3" value="INF"/><var value = '-2'  idx= '1' />
</initialVariableValues>
<initialVariableValuesString numberOfVar="2"><var idx="0" value="red"/><var idx="2" value=""/></initialVariableValuesString>
<initialBasisStatus><basic numberOfEl="2"><el>0</el><el>3</el></basic><atUpper numberOfEl="1"><el>1</el></atUpper></initialBasisStatus>
<integerVariableBranchingWeights numberOfVar="2"><var idx="2" value="5"/><var idx="3"/></integerVariableBranchingWeights>
<sosVariableBranchingWeights numberOfSOS="1">
<sos sosIdx="0" numberOfVar="2" groupWeight="2.5"><var idx="0" value="1"/><var idx="1" value="2"/></sos>
</sosVariableBranchingWeights>
<other name="branching" numberOfVar="2" solver="cbc" category="direction" type="string" description="up or down" value="v">
<var idx="0" value="up"/><var idx="3" lbValue="0" ubValue="1"/>
</other>
<other name="colour" numberOfEnumerations="2" solver="cbc">
<enumeration numberOfEl="2" value="red" description="hot"><el>0</el><el>2</el></enumeration>
<enumeration value="blue" numberOfEl="1"><el>1</el></enumeration>
</other>
</variables>
<objectives numberOfOtherObjectiveOptions="1">
<initialObjectiveValues numberOfObj="1"><obj idx="-2" value="10"/></initialObjectiveValues>
<initialObjectiveBounds numberOfObj="2"><obj idx="-1" lbValue="-5" ubValue="5"/><obj/></initialObjectiveBounds>
<initialBasisStatus><isFree numberOfEl="1"><base64BinaryData sizeOf="4">/////w==</base64BinaryData></isFree></initialBasisStatus>
<other name="weight" numberOfObj="1"><obj idx="-1" value="0.5"/></other>
</objectives>
<constraints numberOfOtherConstraintOptions="1">
<initialConstraintValues numberOfCon="1"><con idx="2" value="-INF"/></initialConstraintValues>
<initialDualValues numberOfCon="2"><con idx="0" lbDualValue="-1" ubDualValue="1"/><con idx="1" ubDualValue="2.5"/></initialDualValues>
<initialBasisStatus><unknown numberOfEl="3"><el mult="3" incr="1">0</el></unknown></initialBasisStatus>
<other name="lazy" numberOfCon="1" solver="cbc"><con idx="1" value="1"/></other>
</constraints>
<solverOptions numberOfSolverOptions="2">
<solverOption name="max_iter" value="100" solver="ipopt" type="integer" category="termination" description="cap"/>
<solverOption name="cuts" solver="cbc" numberOfItems="3"><item>  gomory  </item><item/><item>   </item></solverOption>
</solverOptions>
</optimization>
</kyol>
)kyol";
